#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) and runs every test; the exit status is ctest's.
# Usage: scripts/run-tests.sh [--ci]
#   --ci  the CI build: every C++ file must be laid out as .clang-format says (scripts/check-format.sh),
#         compiler warnings are errors, and the program is also configured and built
#         alone in a scratch folder with GoogleTest and Google Benchmark out of reach. After the
#         ordinary suite, the suite runs again under the sanitizers (scripts/run-sanitizers.sh) and
#         every fuzz harness runs on its corpus for QUORVEX_FUZZ_SECONDS (default 60) seconds
#         (scripts/run-fuzz.sh), where any finding fails; those two share one clang build
#         (scripts/build-asan.sh). The exit status is the ordinary suite's when it fails, else
#         non-zero when either of those fails. The CI builds compile through ccache, carry
#         line-table debug information only and link their programs with gold (cmake/ci.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
ci=0
[ "${1:-}" = --ci ] && ci=1

if ((ci)); then
  bash scripts/setup.sh --install locales clang-format-14 ccache
  # The tree's layout is checked first: a file that drifts from .clang-format fails the run.
  bash scripts/check-format.sh
  # The program alone, in a scratch folder beside build/ so that the full build below takes its
  # objects from ccache (paths relative to the tree, the folder's own name left out of the key).
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
  solo_programa=$(mktemp -d "$PWD/build-programa.XXXXXX")
  trap 'rm -rf "$solo_programa"' EXIT
  # Nothing looks for those two packages here, so CMake would call their switches unused.
  cmake -S . -B "$solo_programa" --no-warn-unused-cli -C cmake/ci.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  cmake --build "$solo_programa" --target quorvex_programa -j"$(nproc)"
  # The program folder carries the digests of the engine libraries it holds.
  (cd "$solo_programa/bin" && sha256sum --check --strict --quiet motores.sha256)
  rm -rf "$solo_programa"
  bash scripts/setup.sh --ci
else
  bash scripts/setup.sh locales
fi

# The number-text tests also run under a locale whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: de_DE.UTF-8 could not be created"
fi

if ((!ci)); then
  exec ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
fi
estado=0
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)" || estado=$?
bash scripts/run-sanitizers.sh || { echo "sanitizer run failed"; ((estado)) || estado=1; }
bash scripts/run-fuzz.sh --time "${QUORVEX_FUZZ_SECONDS:-60}" || { echo "fuzz run failed"; ((estado)) || estado=1; }
exit "$estado"
