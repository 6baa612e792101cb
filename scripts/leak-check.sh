#!/usr/bin/env bash
# Runs the window soak (20,000 random real events on the real window, offscreen) under
# valgrind's memcheck. Any memory error, or any block definitely lost at exit, fails the run.
# It uses an ordinary build with debug information, since sanitizers and valgrind do not mix;
# PLOTWICK_LEAK_BUILD chooses its directory (build/leak by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=${PLOTWICK_LEAK_BUILD:-build/leak}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target app_soak_tests

QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --error-exitcode=1 \
  "$build/tests/app/app_soak_tests"
