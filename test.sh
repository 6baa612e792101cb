#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Extra arguments go to ctest.
# PLOTWICK_PRESET chooses the build (release by default; debug, asan).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

preset=${PLOTWICK_PRESET:-release}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset "$preset" -DPLOTWICK_WERROR="$werror" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
