#!/usr/bin/env bash
# The unpacked program exports a picture as a 376 x 307 PNG without a display, and exits 0.
# Usage: packaged_export_test.sh ROOT PICTURE.svg WORK_DIR
set -uo pipefail
root=$1 picture=$2 work=$3
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work"
png="$work/exported.png"
output=$("$here/run_without_display.sh" "$root/usr/bin/plotwick" --export "$png" "$picture" 2>&1)
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: plotwick --export exited $status:" >&2
  printf '%s\n' "$output" >&2
  exit 1
fi
if [ ! -f "$png" ]; then
  echo "FAIL: plotwick --export exited 0 but wrote no $png" >&2
  exit 1
fi
kind=$(file -b "$png")
if [[ ! "$kind" =~ ^PNG\ image\ data,\ 376\ x\ 307, ]]; then
  echo "FAIL: the export is not a 376 x 307 PNG: $kind" >&2
  exit 1
fi
echo "plotwick --export: $kind"
