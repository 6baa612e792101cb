#!/usr/bin/env bash
# Builds the Debian package from the Release preset: plotwick_<version>_<arch>.deb in the
# top folder of the source tree. Install it with: sudo apt install ./plotwick_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release --target plotwick plotwick_docs
staging=build/release/package
rm -rf "$staging"
cpack -G DEB --config build/release/CPackConfig.cmake -B "$staging"
deb=$(basename "$staging"/*.deb)
mv "$staging/$deb" .
echo "Built ./$deb; install it with: sudo apt install ./$deb"
