#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the tree differs from .clang-format.
# Usage: scripts/check-format.sh [CLANG_FORMAT]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format}
# The tracked files in a checkout; every source file below the project's folders elsewhere.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find app bench editor fuzz picture platform shapes tests \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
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
