#!/usr/bin/env bash
# Installs what is missing, then what CI runs: the clang build of the whole tree (tests and
# benchmarks included) with the fuzzer's instrumentation; each fuzz target a few seconds from its
# seed corpus; the optimised build of scripts/run.sh, started on the example binder; the gcc build
# with sanitizers and every test. Warnings are errors in every build; ccache
# keeps the second run short.
#   TALVO_TEST_BUILD, TALVO_CLANG_BUILD, TALVO_RELEASE_BUILD: the build folders; TALVO_JOBS: parallel jobs;
#   TALVO_FUZZ_SECONDS: seconds per fuzz target; TALVO_GCC_ONLY=1: the gcc build and the tests alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${TALVO_TEST_BUILD:-build-test}
CLANG_BUILD=${TALVO_CLANG_BUILD:-build-clang-fuzz}
RELEASE_BUILD=${TALVO_RELEASE_BUILD:-build-release}
JOBS=${TALVO_JOBS:-$(nproc)}
debut=$SECONDS
etape() { echo "== $1 (at $((SECONDS - debut)) s)"; }

# the compilers' cache keyed on paths inside the tree, so that another clone reuses it
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
# the three builds need about 15 GB; say so before a full disk stops the linker half-way
libre=$(df -Pk . | awk 'NR == 2 { print int($4 / 1048576) }')
echo "== ${libre} GB free on the build disk"
if [ "$libre" -lt 16 ]; then echo "warning: less than 16 GB free, the builds may not fit" >&2; fi

if [ "${TALVO_GCC_ONLY:-0}" != 1 ]; then
  etape "clang build with the fuzz targets"
  # line tables are enough for the fuzzers' and sanitizers' reports, and halve the folder
  CC=clang CXX=clang++ cmake -S . -B "$CLANG_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVO_FUZZ=ON \
    -DTALVO_TESTS=ON -DTALVO_BENCH=ON -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only \
    -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
  cmake --build "$CLANG_BUILD" -j"$JOBS"
  etape "fuzz targets"
  bash scripts/fuzz.sh "$CLANG_BUILD" "${TALVO_FUZZ_SECONDS:-5}" "$JOBS"
fi

# what scripts/run.sh builds, in its configuration but with warnings as errors, then started on
# the example binder: a warning that only optimisation finds stops CI, never a user
etape "release build (scripts/run.sh's)"
CC=gcc CXX=g++ bash scripts/build-release.sh "$RELEASE_BUILD" "$JOBS" -DTALVO_WERROR=ON
etape "release start on the example"
bash scripts/start-check.sh "$RELEASE_BUILD"

# the tests last, so that their summary closes the output
etape "gcc build"
CC=gcc CXX=g++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVO_SANITIZE=ON \
  -DTALVO_TESTS=ON -DTALVO_BENCH=ON
cmake --build "$BUILD" -j"$JOBS"
etape "tests"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 600
