#!/usr/bin/env bash
# Builds the fuzz harnesses in the checked build (scripts/build-asan.sh: clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer, folder build-asan), writes their seed corpora
# with the normal build's own writers and engines (build/ must be built), and runs every
# harness on its corpus.
# Usage: scripts/run-fuzz.sh [--time SECONDS | --runs N] [harness ...]
#   --time S   each harness runs S seconds (default 60)
#   --runs N   each harness runs N inputs instead
# Two harnesses run at a time (QUORVEX_FUZZ_JOBS to change it). A finding stops that
# harness; its input is kept under build-asan/hallazgos/ and the exit status is non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

limite=(-max_total_time=60)
while (($#)); do
  case "$1" in
    --time) limite=(-max_total_time="$2"); shift 2 ;;
    --runs) limite=(-runs="$2"); shift 2 ;;
    *) break ;;
  esac
done

# The normal build's seed writer, then the harnesses (nothing to do after run-sanitizers.sh).
bash scripts/setup.sh --target semillas_fuzz >/dev/null
bash scripts/build-asan.sh quorvex_fuzz

rm -rf build-asan/semillas
build/tests/fuzz/semillas_fuzz build-asan/semillas

if (($#)); then
  arneses=("$@")
else
  arneses=()
  for f in build-asan/tests/fuzz/fuzz_*; do [ -x "$f" ] && arneses+=("$(basename "$f")"); done
fi

# Absolute paths: every harness works in a private folder of its own, in memory when it can
# (the engines write their files on every input).
export raiz=$PWD
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p build-asan/corpus build-asan/hallazgos build-asan/registros
corre() {
  local arnes=$1 nombre=${1#fuzz_} dic b="$raiz/build-asan"
  case "$nombre" in motor_*) dic=motor ;; *) dic=$nombre ;; esac
  mkdir -p "$b/corpus/$nombre" "$b/semillas/$nombre"
  local registro="$b/registros/$nombre.log"
  if "$b/tests/fuzz/$arnes" "${limite[@]}" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
       -dict="$raiz/tests/fuzz/dict/$dic.dict" -artifact_prefix="$b/hallazgos/$nombre-" \
       "$b/corpus/$nombre" "$b/semillas/$nombre" >"$registro" 2>&1; then
    echo "$arnes: $(grep -m1 '^stat::number_of_executed_units' "$registro" | awk '{print $2}') inputs, no finding"
  else
    echo "$arnes: FINDING"; tail -n 60 "$registro"; return 1
  fi
}
export -f corre
export limite_texto="${limite[*]}"
fallos=0
printf '%s\n' "${arneses[@]}" | xargs -P "${QUORVEX_FUZZ_JOBS:-2}" -I{} bash -c 'limite=($limite_texto); corre "$@"' _ {} || fallos=1
exit "$fallos"
