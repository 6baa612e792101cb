#!/usr/bin/env bash
# Builds the Debian package from a configured, built tree with CPack, as scripts/package.sh
# does, into OUT_DIR, and unpacks it into OUT_DIR/root for the checks that follow.
# Usage: build_package.sh BUILD_DIR OUT_DIR CPACK
set -euo pipefail
build_dir=$1 out_dir=$2 cpack=$3

rm -rf "$out_dir"
mkdir -p "$out_dir"
"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out_dir/cpack"
shopt -s nullglob
debs=("$out_dir"/cpack/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "expected one .deb from cpack, found ${#debs[@]}: ${debs[*]}" >&2
  exit 1
fi
mv "${debs[0]}" "$out_dir/"
dpkg-deb -x "$out_dir/$(basename "${debs[0]}")" "$out_dir/root"
