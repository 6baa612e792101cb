#!/usr/bin/env bash
# run.sh as a person starts it, in a copy of its tree where cmake, the dependency installer and
# the program are stand-ins: a build that works says nothing, so that `./run.sh --help` shows
# the usage alone; one that fails shows its whole output and the program does not start. What
# the installer says still shows.
set -euo pipefail
source_dir=${1:?the source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/release/app" "$work/bin"
cp "$source_dir/run.sh" "$tree/run.sh"
touch "$tree/build/release/build.ninja"
cat >"$tree/scripts/install-deps.sh" <<'STUB'
#!/usr/bin/env bash
echo "Installing: libfoo-dev"
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "[1/2] Building CXX object app/CMakeFiles/plotwick.dir/main.cpp.o"
if [ "${STAND_IN_BUILD_FAILS:-}" = 1 ]; then
  echo "main.cpp:1:1: error: broken" >&2
  exit 1
fi
echo "[2/2] Linking CXX executable app/plotwick"
STUB
cat >"$tree/build/release/app/plotwick" <<'STUB'
#!/usr/bin/env bash
echo "Usage: plotwick [options] [FILE] ($*)"
STUB
chmod +x "$tree/scripts/install-deps.sh" "$work/bin/cmake" "$tree/build/release/app/plotwick"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

run() {  # status out err, then run.sh's arguments
  local -n status_=$1 out_=$2 err_=$3
  shift 3
  set +e
  PATH="$work/bin:$PATH" "$tree/run.sh" "$@" >"$work/out" 2>"$work/err"
  status_=$?
  set -e
  out_=$(cat "$work/out")
  err_=$(cat "$work/err")
}

status=0 out='' err=''
run status out err --help
[ "$status" -eq 0 ] || fail "a working build: exit status $status"
[ "$out" = "Usage: plotwick [options] [FILE] (--help)" ] || fail "stdout is not the usage alone: $out"
case $err in *Building* | *Linking*) fail "the build's output shows: $err" ;; esac
case $err in *"Installing: libfoo-dev"*) ;; *) fail "what is installed is not said: $err" ;; esac
grep -q "Linking CXX executable" "$tree/build/run.log" || fail "the build's output is not kept in build/run.log"

STAND_IN_BUILD_FAILS=1 run status out err --help
[ "$status" -ne 0 ] || fail "a failed build: exit status 0"
[ -z "$out" ] || fail "the program ran after a failed build: $out"
case $err in *"[1/2] Building"*"error: broken"*) ;; *) fail "the failed build's output is not shown: $err" ;; esac

if [ "$failures" -ne 0 ]; then
  echo "run.sh: $failures checks failed"
  exit 1
fi
echo "run.sh is quiet when the build works and shows the build when it fails."
