#!/usr/bin/env bash
# Runs every fuzz target of a clang build made with -DTALVO_FUZZ=ON for a few seconds, from its seed
# corpus fuzz/corpus/<name> (read only: what the run finds goes to a temporary folder), several
# targets at a time. A crash, a leak or a time-out fails the run; its input is kept in
# <build>/fuzz-echecs/<name>/.
#   scripts/fuzz.sh [build folder] [seconds per target] [targets at a time]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-clang-fuzz}
SECONDES=${2:-5}
ENSEMBLE=${3:-$(nproc)}
# leaks of system libraries kept for the process (fontconfig's caches) are not ours
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

lancer() {
  local cible=$1 nom=${1#fuzz_} exe
  exe="$BUILD/fuzz/$cible"
  [ -x "$exe" ] || exe="$BUILD/bin/$cible"
  if [ ! -x "$exe" ]; then
    echo "$cible: not built" >"$travail/$nom.bilan"
    return 1
  fi
  mkdir -p "$travail/$nom" "$travail/$nom.sorties"
  local graines=()
  [ -d "fuzz/corpus/$nom" ] && graines=("fuzz/corpus/$nom")
  if "$exe" -max_total_time="$SECONDES" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$travail/$nom.sorties/" "$travail/$nom" "${graines[@]}" >"$travail/$nom.log" 2>&1; then
    echo "$cible: $(grep -m1 -o 'number_of_executed_units: *[0-9]*' "$travail/$nom.log" | grep -o '[0-9]*$') runs" \
      >"$travail/$nom.bilan"
  else
    {
      echo "$cible: FAILED"
      tail -n 60 "$travail/$nom.log"
    } >"$travail/$nom.bilan"
    mkdir -p "$BUILD/fuzz-echecs/$nom"
    cp -r "$travail/$nom.sorties/." "$BUILD/fuzz-echecs/$nom/" 2>/dev/null || true
    return 1
  fi
}

pids=()
for source in fuzz/fuzz_*.cpp; do
  while [ "$(jobs -rp | wc -l)" -ge "$ENSEMBLE" ]; do sleep 0.2; done
  lancer "$(basename "$source" .cpp)" &
  pids+=($!)
done
echecs=0
for p in "${pids[@]}"; do wait "$p" || echecs=1; done
cat "$travail"/*.bilan
exit $echecs
