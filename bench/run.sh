#!/usr/bin/env bash
# Builds the benchmarks with the bench preset (Release) and runs them all: the repaint beside
# its peers and the memory bound, the interaction costs, and the program's start-up, then
# draws the full-repaint chart into docs/repaint.svg with gnuplot. The arguments go to
# plotwick_bench (e.g. --benchmark_filter=Repaint). Figures are medians of
# five repetitions, run in random order so that a change of load on the machine spreads over
# all of them; run it on an otherwise idle machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target plotwick_bench plotwick_startup plotwick plotwick_journal_bench

export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# Never the real home: the program's settings and recovery journals go to the run's own folder.
export HOME=$runtime XDG_CONFIG_HOME=$runtime/config XDG_STATE_HOME=$runtime/state \
  XDG_DATA_HOME=$runtime/data XDG_CACHE_HOME=$runtime/cache

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Load before the run: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"
PLOTWICK_REPAINT_DATA=$runtime/repaint.dat build/bench/bench/plotwick_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
echo "Load after the run: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"
# The chart only when ours and QPainter RGB32 ran on every kind and size (a filtered run
# leaves gaps, written as ?).
if [ -s "$runtime/repaint.dat" ] &&
  awk '!/^#/ && NF && ($2 == "?" || $7 == "?") { gap = 1 } END { exit gap }' "$runtime/repaint.dat"; then
  gnuplot -e "data='$runtime/repaint.dat'; out='docs/repaint.svg'" bench/repaint_chart.gp
  echo "Chart: docs/repaint.svg"
fi
echo
build/bench/bench/plotwick_startup
echo
build/bench/bench/plotwick_journal_bench
# The program itself, as a check on the start-up figure: its peak resident set over its first
# two seconds, by GNU time, when that is installed.
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f '%M' -o "$runtime/peak" timeout -s INT 2 build/bench/app/plotwick >/dev/null 2>&1 || true
  echo "build/bench/app/plotwick, first 2 s: peak RSS $(( $(tail -1 "$runtime/peak") / 1024 )) MiB (GNU time)"
fi
