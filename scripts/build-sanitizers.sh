#!/usr/bin/env bash
# Configures and builds build-asan: the one clang build that both the sanitizer suite and the fuzz
# harnesses run from. Everything is compiled under AddressSanitizer and UndefinedBehaviorSanitizer
# and instrumented for libFuzzer's coverage (harmless in the tests, which link no fuzzer), so one
# build serves scripts/run-sanitizers.sh and scripts/run-fuzz.sh. Installs clang when it is missing.
# Usage: scripts/build-sanitizers.sh [--target NAME]...   (every target unless named)
# QUORVEX_JOBS sets the jobs (every core unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

objetivos=()
while (($#)); do
  case "$1" in
    --target) objetivos+=(--target "$2"); shift 2 ;;
    *) echo "build-sanitizers.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh --install clang-14 libclang-rt-14-dev >/dev/null
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The benchmarks are run by hand on the ordinary build, so they are left out here.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DQUORVEX_FUZZ=ON -DQUORVEX_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan "${objetivos[@]}" -j"${QUORVEX_JOBS:-$(nproc)}"
