#!/usr/bin/env bash
# The optimised build of the application and the example writer, as a user makes it.
# scripts/run.sh and CI both build through here, so that CI builds what a user builds.
#   scripts/build-release.sh <build folder> [jobs] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?build folder}
JOBS=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF "$@"
cmake --build "$BUILD" -j"$JOBS" --target talvo make_example_binder
