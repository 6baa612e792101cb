#!/usr/bin/env bash
# The translations of the program's texts (translations/plotwick_LANG.ts, Qt Linguist).
#   scripts/translations.sh update   adds every tr() string of the sources to each .ts (new
#                                    ones unfinished, for a translator) and drops gone ones
#   scripts/translations.sh check    fails, naming them, when a string of the sources has no
#                                    finished translation in a shipped .ts, or a .ts holds
#                                    strings the sources no longer have
#   scripts/translations.sh add LANG starts translations/plotwick_LANG.ts (e.g. fr, pt_BR)
# LUPDATE names lupdate when it is not /usr/lib/qt6/bin/lupdate or on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  if [ -x /usr/lib/qt6/bin/lupdate ]; then lupdate=/usr/lib/qt6/bin/lupdate
  else lupdate=$(command -v lupdate-qt6 || command -v lupdate || true); fi
fi
[ -x "$lupdate" ] || { echo "translations.sh: lupdate not found (Debian: qt6-l10n-tools)" >&2; exit 1; }

# The folders whose sources hold the program's user-visible texts.
sources=(app editor platform picture)

run_lupdate() {  # ts-file...
  "$lupdate" -silent -I . -locations none -no-obsolete -extensions cpp,h "${sources[@]}" -ts "$@"
}

case "${1:-}" in
  update)
    run_lupdate translations/plotwick_*.ts
    ;;
  add)
    lang=${2:?which language, e.g. fr}
    ts=translations/plotwick_${lang}.ts
    [ -e "$ts" ] && { echo "$ts exists already" >&2; exit 1; }
    run_lupdate "$ts"
    sed -i "s/<TS version=\"\([0-9.]*\)\">/<TS version=\"\1\" language=\"${lang}\">/" "$ts"
    echo "Made $ts: translate it in Qt Linguist (linguist $ts) or any editor."
    ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    failed=0
    for shipped in translations/plotwick_*.ts; do
      fresh="$work/$(basename "$shipped")"
      cp "$shipped" "$fresh"
      run_lupdate "$fresh"
      # The sources' view, with what the shipped file translates.
      missing=$(grep -c 'type="unfinished"' "$fresh" || true)
      if [ "$missing" -ne 0 ]; then
        echo "$shipped: $missing texts of the sources have no finished translation:"
        grep -B3 'type="unfinished"' "$fresh" | sed -n 's:.*<source>::; s:</source>.*::; /<source>/d; s:^ *<.*::; /^$/d; s:^:  :p' || true
        failed=1
      fi
      if [ "$(grep -c '<source>' "$fresh")" != "$(grep -c '<source>' "$shipped")" ]; then
        echo "$shipped holds texts the sources no longer have"
        failed=1
      fi
    done
    if [ "$failed" -ne 0 ]; then
      echo "Run scripts/translations.sh update (or the update_translations target), translate, and commit."
      exit 1
    fi
    echo "Every text of the sources has a finished translation."
    ;;
  *)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
