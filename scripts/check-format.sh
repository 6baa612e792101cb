#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the tree differs from .clang-format.
# Usage: scripts/check-format.sh [CLANG_FORMAT]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format}
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for f in "${files[@]}"; do
  if ! "$clang_format" --dry-run --Werror "$f" 2>/dev/null; then unformatted+=("$f"); fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
  printf 'Not formatted as .clang-format says (run: %s -i FILE):\n' "$clang_format" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
