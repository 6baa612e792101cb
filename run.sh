#!/usr/bin/env bash
# Installs what is missing, builds the Release program when needed and starts the window.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Plotwick is a desktop window and no display was found (neither DISPLAY nor WAYLAND_DISPLAY
is set). Run it from a graphical session, or on a virtual X display:
    xvfb-run -s "-screen 0 1024x768x24" ./run.sh
MSG
  exit 1
fi

scripts/install-deps.sh
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target plotwick
exec build/release/editor/plotwick
