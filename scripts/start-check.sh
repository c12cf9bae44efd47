#!/usr/bin/env bash
# Starts a built TALVO as scripts/run.sh does, on a virtual desktop (Xvfb and openbox) with a
# fresh data root and the example binder, and checks that its main window comes up and stays up.
#   scripts/start-check.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?build folder}
racine=$(mktemp -d)
journal="$racine/talvo.log"
pids=()
fin() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$racine"
}
trap fin EXIT

# a free display number
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.2; done
openbox >/dev/null 2>&1 &
pids+=($!)

# a session of its own: a TALVO already running for this user does not hold its instance lock
mkdir -p -m 700 "$racine/session"
export XDG_RUNTIME_DIR="$racine/session"
mkdir -p "$racine/TALVOclasseur"
"$BUILD/bin/make_example_binder" "$racine/TALVOclasseur/exemple.zvq" 8
TALVO_RACINE="$racine" "$BUILD/bin/talvo" "$racine/TALVOclasseur/exemple.zvq" >"$journal" 2>&1 &
talvo=$!
pids+=("$talvo")

# the main window comes up showing a sheet of the example (its title then reads "logiciel Version",
# "logiciel version" while no sheet is shown), and is still there a few seconds later
vu=0
for _ in $(seq 100); do
  if ! kill -0 "$talvo" 2>/dev/null; then
    echo "start check: TALVO ended during its start-up" >&2
    cat "$journal" >&2
    exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -q 'T\.A\.L\.V\.O\.   logiciel Version'; then vu=1; break; fi
  sleep 0.3
done
if [ "$vu" != 1 ]; then
  echo "start check: no TALVO window showing a sheet of the example in 30 s" >&2
  cat "$journal" >&2
  exit 1
fi
sleep 4
if ! kill -0 "$talvo" 2>/dev/null; then
  echo "start check: TALVO ended after showing its window" >&2
  cat "$journal" >&2
  exit 1
fi
echo "start check: TALVO started on the example binder and kept its window"
