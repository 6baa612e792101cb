#!/usr/bin/env bash
# Measures how much of real programs' SVG comes across when plotwick reads it: icons and
# documents from Debian packages, and charts and graphs that graphviz, gnuplot and matplotlib
# write from the small inputs in scripts/foreign-corpus/. Each file is rendered by rsvg-convert
# and by `plotwick --export`, and compared pixel by pixel. Nothing gathered here is kept in the
# repository: packages, files and renderings go to build/foreign-corpus/.
#
# Usage: scripts/foreign-corpus.sh [PLOTWICK]   (default build/release/app/plotwick)
# Environment: CORPUS_PER_SOURCE (files taken from each package, evenly spread; default 40).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
inputs="$root/scripts/foreign-corpus"
plotwick=$(realpath "${1:-$root/build/release/app/plotwick}")
per_source=${CORPUS_PER_SOURCE:-40}
cache="$root/build/foreign-corpus"
# Debian's own interpreter: its python3-matplotlib is not in another python's path.
py=/usr/bin/python3

[ -x "$plotwick" ] || { echo "no program at $plotwick: build the release preset first" >&2; exit 1; }

# The tools that render and write the corpus, installed when missing.
tools=(librsvg2-bin graphviz gnuplot-nox python3-matplotlib imagemagick)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Packages whose SVGs real programs wrote: icon themes drawn in Inkscape and Illustrator,
# Inkscape's tutorials (gnuplot-doc's two .svg files are HTML and a Makefile, so not taken).
packages=(adwaita-icon-theme tango-icon-theme breeze-icon-theme inkscape-tutorials)
mkdir -p "$cache/debs" "$cache/files" "$cache/render"
(
  cd "$cache/debs"
  for p in "${packages[@]}"; do
    ls "${p}"_*.deb >/dev/null 2>&1 || apt-get download -q "$p"
  done
)
for deb in "$cache"/debs/*.deb; do
  name=$(basename "$deb"); name=${name%%_*}
  [ -d "$cache/files/$name" ] || { mkdir -p "$cache/files/$name.tmp" && dpkg-deb -x "$deb" "$cache/files/$name.tmp" && mv "$cache/files/$name.tmp" "$cache/files/$name"; }
done

# The generated part, written afresh each run.
gen="$cache/files/generated"
rm -rf "$gen"; mkdir -p "$gen"
for g in "$inputs"/*.gv; do dot -Tsvg -o "$gen/dot-$(basename "${g%.gv}").svg" "$g"; done
for g in "$inputs"/*.gp; do (cd "$gen" && gnuplot "$g" > "gnuplot-$(basename "${g%.gp}").svg"); done
"$py" "$inputs/charts.py" "$gen"

# The list of files: every generated one, and from each package up to $per_source of its
# SVGs (regular files, symbolic links passed over), evenly spread over its sorted list.
# Of Inkscape's tutorials only the English ones, the others being translations of them.
list="$cache/list.tsv"
: > "$list"
for dir in "$cache"/files/*/; do
  source=$(basename "$dir")
  find "$dir" -type f -name '*.svg' | LC_ALL=C sort > "$cache/all.txt"
  if [ "$source" = inkscape-tutorials ]; then
    grep -E '/[^/.]+\.svg$' "$cache/all.txt" > "$cache/all.tmp" || true; mv "$cache/all.tmp" "$cache/all.txt"
  fi
  if [ "$source" = generated ]; then
    cat "$cache/all.txt"
  else
    awk -v n="$per_source" '{ a[NR] = $0 } END { if (NR <= n) { for (i = 1; i <= NR; i++) print a[i] }
      else { for (i = 0; i < n; i++) print a[int(i * NR / n) + 1] } }' "$cache/all.txt"
  fi | while read -r f; do printf '%s\t%s\n' "$source" "$f"; done >> "$list"
done
rm -f "$cache/all.txt"

# Renders and compares each; plotwick runs with a home and settings of its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
results="$cache/results.tsv"
: > "$results"
i=0
while IFS=$'\t' read -r source f; do
  i=$((i + 1))
  rel=${f#"$cache/files/$source/"}
  ours="$cache/render/$i-ours.png"; theirs="$cache/render/$i-rsvg.png"
  rm -f "$ours" "$theirs"
  set +e
  message=$(env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" \
    XDG_RUNTIME_DIR="$home/run" PLOTWICK_NO_RECOVERY=1 QT_QPA_PLATFORM=offscreen \
    timeout 120 "$plotwick" --export "$ours" "$f" 2>&1 >/dev/null </dev/null)
  rc=$?
  set -e
  message=$(printf '%s' "$message" | sed "s|^plotwick: $f: ||; s|^plotwick: ||" | paste -sd '|' | sed 's/|/ | /g')
  if [ $rc -ne 0 ] || [ ! -s "$ours" ]; then
    printf '%s\t%s\t-\t-\t-\t-\t-\trefused\t%s\n' "$source" "$rel" "${message:-exit $rc}" >> "$results"
    continue
  fi
  # rsvg-convert at the document's own size, or fitted in 4096 x 4096 as plotwick does.
  read -r ow oh < <(identify -format '%w %h\n' "$ours")
  if [ "$ow" -ge 4096 ] || [ "$oh" -ge 4096 ]; then
    rsvg-convert -a -w 4096 -h 4096 -o "$theirs" "$f" 2>/dev/null || true
  else
    rsvg-convert -o "$theirs" "$f" 2>/dev/null || true
  fi
  if [ ! -s "$theirs" ]; then
    printf '%s\t%s\t-\t%sx%s\t-\t-\t-\trsvg failed\t%s\n' "$source" "$rel" "$ow" "$oh" "$message" >> "$results"
    continue
  fi
  read -r rw rh ow oh painted across agree _ < <("$py" "$inputs/compare.py" "$theirs" "$ours")
  printf '%s\t%s\t%sx%s\t%sx%s\t%s\t%s\t%s\ttaken\t%s\n' "$source" "$rel" "$rw" "$rh" "$ow" "$oh" \
    "$painted" "$across" "$agree" "$message" >> "$results"
done < "$list"

"$py" "$inputs/summary.py" "$results" | tee "$cache/report.txt"
echo
echo "results: $results; report: $cache/report.txt; renderings: $cache/render/"
