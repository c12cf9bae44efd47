#!/usr/bin/env bash
# Installs what is missing, builds TALVO and starts it (arguments go to the application).
# Without arguments, an example binder is written into the data root (TALVO_RACINE, else the
# program's folder) and TALVO opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF
cmake --build build -j"$(nproc)" --target talvo make_example_binder
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "TALVO needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
if [ "$#" -eq 0 ]; then
  racine="${TALVO_RACINE:-$PWD/build/bin}"
  exemple="$racine/TALVOclasseur/exemple.zvq"
  if [ ! -f "$exemple" ]; then
    mkdir -p "$racine/TALVOclasseur"
    build/bin/make_example_binder "$exemple" 8
  fi
  set -- "$exemple"
fi
exec build/bin/talvo "$@"
