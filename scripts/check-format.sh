#!/usr/bin/env bash
# Checks that every C++ file git tracks is laid out as the repository's .clang-format says, with
# Debian 12's clang-format 14 (the one version the tree is formatted with: another version lays
# some constructs out differently). Lists the files that drift; the exit status is non-zero then.
# Usage: scripts/check-format.sh [--fix]   (--fix rewrites the drifting files instead)
set -euo pipefail
cd "$(dirname "$0")/.."
formateador=clang-format-14
command -v "$formateador" >/dev/null || formateador=clang-format
version=$("$formateador" --version)
if [[ "$version" != *"version 14."* ]]; then
  echo "check-format: clang-format 14 is needed, found: $version" >&2
  exit 2
fi
mapfile -t archivos < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$formateador" -i "${archivos[@]}"
  exit 0
fi
desvios=()
for f in "${archivos[@]}"; do
  "$formateador" --dry-run -Werror "$f" >/dev/null 2>&1 || desvios+=("$f")
done
if ((${#desvios[@]})); then
  printf 'Not formatted with .clang-format (scripts/check-format.sh --fix mends them):\n' >&2
  printf '  %s\n' "${desvios[@]}" >&2
  exit 1
fi
echo "check-format: ${#archivos[@]} files formatted"
