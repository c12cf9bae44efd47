#!/usr/bin/env bash
# Installs what is missing, builds TALVO and starts it (arguments go to the application).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVO_TESTS=OFF -DTALVO_BENCH=OFF
cmake --build build -j"$(nproc)" --target talvo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "TALVO needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec build/bin/talvo "$@"
