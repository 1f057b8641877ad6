#!/usr/bin/env bash
# Installs what is missing (Debian packages only), configures the build folder and builds.
# Usage: scripts/setup.sh [--program] [--werror] [--ci] [--install] [--target NAME]... [extra package ...]
#   --program  only the program folder (the workbench, the five engines, the resources): no tests or
#              benchmarks, so GoogleTest and Google Benchmark are neither installed nor looked for.
#              A build folder that already exists is built as it is configured.
#   --werror   compiler warnings are errors (the CI build); without it the folder keeps its setting.
#   --ci       the CI build's settings (cmake/ci.cmake: warnings are errors, line-table debug information).
#   --install  installs what is missing and stops: nothing is configured or built.
#   --target   builds only the named targets (and what they need) of the full configuration.
# A new build folder compiles through ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

programa=0
solo_instalar=0
werror=()
objetivos=()
while (($#)); do
  case "$1" in
    --program) programa=1 ;;
    --werror) werror=(-DQUORVEX_WERROR=ON) ;;
    --ci) werror=(-C cmake/ci.cmake) ;;
    --install) solo_instalar=1 ;;
    --target) objetivos+=(--target "$2"); shift ;;
    *) break ;;
  esac
  shift
done

paquetes=(g++ cmake qt6-base-dev qt6-translations-l10n libssl-dev "$@")
# The window tests measure their texts once more in a wide type of their own (DejaVu Sans).
((programa)) || paquetes+=(libgtest-dev libbenchmark-dev fonts-dejavu-core)
faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done
if ((${#faltan[@]})); then
  echo "Installing: ${faltan[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${faltan[@]}"
fi

((solo_instalar)) && exit 0

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if ((programa)); then
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "${launcher[@]}"
  cmake --build build --target quorvex_programa -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DQUORVEX_BENCHMARKS=ON "${werror[@]}" \
        "${launcher[@]}"
  cmake --build build "${objetivos[@]}" -j"$(nproc)"
fi
