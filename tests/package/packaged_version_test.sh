#!/usr/bin/env bash
# The unpacked program prints its version, the project's, on standard output and exits 0,
# without a display.
# Usage: packaged_version_test.sh ROOT VERSION
set -uo pipefail
root=$1 version=$2
here=$(dirname "$0")

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$("$here/run_without_display.sh" "$root/usr/bin/plotwick" --version 2>"$errors")
status=$?
if [ $status -ne 0 ] || [ "$output" != "Plotwick $version" ]; then
  echo "FAIL: plotwick --version exited $status; standard output:" >&2
  printf '%s\n' "$output" >&2
  echo "standard error:" >&2
  cat "$errors" >&2
  echo "expected exit 0 and exactly this output: Plotwick $version" >&2
  exit 1
fi
echo "plotwick --version: $output"
