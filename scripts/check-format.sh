#!/usr/bin/env bash
# Checks that every C and C++ source of the tree is in the house style that
# .clang-format describes. Prints the files that are not and how they
# differ; `scripts/check-format.sh --fix` rewrites them in place.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

format=clang-format-14
command -v "$format" >/dev/null || { echo "check-format: $format is missing (scripts/setup-deps.sh)" >&2; exit 1; }

mapfile -d '' files < <(find . -path ./build -prune -o -path ./.git -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
((${#files[@]})) || { echo "check-format: no sources found" >&2; exit 1; }

if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
  exit
fi
if "$format" --dry-run -Werror "${files[@]}"; then
  echo "check-format: ${#files[@]} files in the house style"
else
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
