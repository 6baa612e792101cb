#!/usr/bin/env bash
# Installs what is missing, builds the Release program when needed and starts it with the
# arguments given (see ./run.sh --help). --help, --version and --export need no display.
set -euo pipefail
cd "$(dirname "$0")"

needs_display=true
for argument in "$@"; do
  case "$argument" in
    -h | --help | --help-all | -v | --version | -e | --export | --export=*) needs_display=false ;;
  esac
done

if [ "$needs_display" = true ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Plotwick is a desktop window and no display was found (neither DISPLAY nor WAYLAND_DISPLAY
is set). Run it from a graphical session, or on a virtual X display:
    xvfb-run -s "-screen 0 1024x768x24" ./run.sh
MSG
  exit 1
fi

scripts/install-deps.sh
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target plotwick >&2
exec build/release/app/plotwick "$@"
