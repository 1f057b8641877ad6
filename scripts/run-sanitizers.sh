#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan
# and runs the whole test suite there, QUORVEX_JOBS jobs at a time (every core unless set).
# Any sanitizer report fails its test: undefined behaviour stops the program, and leaks are
# reported at exit except the few that Qt and the system libraries make once per process
# by themselves (tests/sanitizers/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

opciones="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The benchmarks are run by hand on the ordinary build, so they are left out here.
# Line tables are all a sanitizer report needs, and they compile much faster than full information.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_BENCHMARKS=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$opciones" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
trabajos=${QUORVEX_JOBS:-$(nproc)}
cmake --build build-asan -j"$trabajos"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$trabajos"
