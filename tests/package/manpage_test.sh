#!/usr/bin/env bash
# The packaged manual page renders with man, without a single warning from man or groff, and
# names the project's version.
# Usage: manpage_test.sh PAGE VERSION
set -uo pipefail
page=$1 version=$2

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$errors")
status=$?
if [ $status -ne 0 ] || [ -s "$errors" ]; then
  echo "FAIL: man --warnings -l $page exited $status with:" >&2
  cat "$errors" >&2
  exit 1
fi
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS 'FILE FORMAT' 'EXIT STATUS' FILES; do
  grep -qx "$heading" <<<"$text" || { echo "FAIL: the page has no $heading section" >&2; exit 1; }
done
grep -q "^Plotwick $version " <<<"$text" || {
  echo "FAIL: the page's footer does not name Plotwick $version" >&2
  exit 1
}
echo "man -l $page: $(wc -l <<<"$text") lines, no warnings"
