#!/usr/bin/env bash
# Installs what is missing, builds TALVO and starts it (arguments go to the application).
# Without arguments, an example binder is written into the data root (TALVO_RACINE, else the
# program's folder) and TALVO opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# warnings stay warnings here: CI builds the same with warnings as errors
bash scripts/build-release.sh build "$(nproc)" -DTALVO_WERROR=OFF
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
