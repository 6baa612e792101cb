#!/usr/bin/env bash
# Builds the span loops and their test with clang (the fuzz build's compiler) and runs the test
# on emulated processors without AVX2 and without AVX-512: a compiler that builds a wider variant
# under the plain name, as clang 14 does with target_clones, fails here on any host.
# Usage: span_fill_with_clang.sh SOURCE_DIR WORK_DIR QEMU
set -euo pipefail
source_dir=$1 work_dir=$2 qemu=$3
mkdir -p "$work_dir"
clang++ -std=c++20 -O2 -I"$source_dir" \
  "$source_dir/platform/graphics/span_fill.cpp" "$source_dir/tests/graphics/span_fill_test.cpp" \
  -lgtest -lgtest_main -pthread -o "$work_dir/span_fill_test_clang"
for cpu_variant in Nehalem:baseline Haswell:avx2; do
  PLOTWICK_EXPECTED_SPAN_FILL=${cpu_variant#*:} \
    "$qemu" -cpu "${cpu_variant%%:*}" "$work_dir/span_fill_test_clang" --gtest_brief=1
done
