#!/usr/bin/env bash
# Configures and builds the checked build in build-asan: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer everywhere with libFuzzer's coverage instrumentation, the tests and
# the fuzz harnesses (QUORVEX_FUZZ=ON). scripts/run-sanitizers.sh runs the suite there and
# scripts/run-fuzz.sh the harnesses, so that one compilation serves both.
# Usage: scripts/build-asan.sh [target ...]   (everything when no target is named)
# QUORVEX_JOBS jobs at a time (every core unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --install clang-14 libclang-rt-14-dev
# A folder configured by another compiler (an older checked build used gcc) is started afresh.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' build-asan/CMakeCache.txt; then
  rm -rf build-asan
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The benchmarks are run by hand on the ordinary build, so they are left out here.
# Line tables are all a sanitizer report needs, and they compile much faster than full information;
# gold links the test programs in well under half the time of the default linker (the engine
# libraries keep the default one, as in cmake/ci.cmake).
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DQUORVEX_FUZZ=ON -DQUORVEX_BENCHMARKS=OFF "${launcher[@]}" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS= -DCMAKE_MODULE_LINKER_FLAGS= >/dev/null
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
# gold names, at each program it links, every hidden helper of clang's sanitizer runtime that the
# runtime's own export list asks for: those lines say nothing of this tree and are left out.
cmake --build build-asan "${objetivos[@]}" -j"${QUORVEX_JOBS:-$(nproc)}" 2>&1 |
  { grep --line-buffered -v "^/usr/bin/ld.gold: warning: Cannot export local symbol '__asan_" || true; }
