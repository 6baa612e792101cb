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

# What is missing is installed, saying so on stderr. The build is quiet: its output goes to
# build/run.log and shows only when it fails, so that standard output is the program's alone
# (./run.sh --help prints the usage and nothing else).
scripts/install-deps.sh >&2
mkdir -p build
log=build/run.log
if ! { [ -f build/release/build.ninja ] || cmake --preset release; } >"$log" 2>&1 ||
   ! cmake --build --preset release --target plotwick >>"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (its output above is kept in $log)" >&2
  exit 1
fi
exec build/release/app/plotwick "$@"
