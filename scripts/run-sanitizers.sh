#!/usr/bin/env bash
# Builds the checked build (scripts/build-asan.sh: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, folder build-asan) and runs the whole test suite there,
# QUORVEX_JOBS jobs at a time (every core unless set).
# Any sanitizer report fails its test: undefined behaviour stops the program, and leaks are
# reported at exit except the few that Qt and the system libraries make once per process
# by themselves (tests/sanitizers/lsan.supp).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-asan.sh

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec ctest --test-dir build-asan --output-on-failure --no-tests=error -j"${QUORVEX_JOBS:-$(nproc)}"
