#!/usr/bin/env bash
# The package a user installs: its file name, control fields, files and launcher.
# Usage: package_contents_test.sh OUT_DIR VERSION
set -euo pipefail
out_dir=$1 version=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb="$out_dir/plotwick_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb; found: $(ls "$out_dir")" >&2; exit 1; }
root="$out_dir/root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = plotwick ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
# Depends as dpkg-shlibdeps writes it: every library the program links, each with the
# lowest version whose symbols it uses.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," == *", $library (>= "*")",* ]] ||
    fail "Depends lacks '$library (>= ...)': $depends"
done

# No made-up web site, and a maintainer at an address that is plainly local.
[ -z "$(field Homepage)" ] || fail "the package names a homepage: $(field Homepage)"
[[ "$(field Maintainer)" == *"@plotwick.localhost>" ]] || fail "Maintainer is '$(field Maintainer)'"
if grep -rIl 'https\?://[^ ]*plotwick' "$root" >/dev/null; then
  fail "a web address of the project in: $(grep -rIl 'https\?://[^ ]*plotwick' "$root")"
fi

for path in \
    usr/bin/plotwick \
    usr/share/applications/io.github.plotwick.Plotwick.desktop \
    usr/share/icons/hicolor/scalable/apps/io.github.plotwick.Plotwick.svg \
    usr/share/metainfo/io.github.plotwick.Plotwick.metainfo.xml \
    usr/share/man/man1/plotwick.1.gz \
    usr/share/doc/plotwick/copyright \
    usr/share/doc/plotwick/changelog.gz \
    usr/share/plotwick/translations/plotwick_de.qm; do
  [ -f "$root/$path" ] || fail "$path is not in the package"
done

program_kind=$(file -b "$root/usr/bin/plotwick")
[[ "$program_kind" == *", stripped"* ]] || fail "the program is not stripped: $program_kind"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.plotwick.Plotwick.metainfo.xml" ||
  fail "the metainfo's release is not $version"
changelog=$(zcat "$root/usr/share/doc/plotwick/changelog.gz")
[[ "${changelog%%$'\n'*}" == "plotwick ($version) "* ]] ||
  fail "the changelog's first entry is not $version: ${changelog%%$'\n'*}"
IFS= read -r format_line <"$root/usr/share/doc/plotwick/copyright"
[ "$format_line" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not machine-readable: $format_line"

# The launcher as installed: valid, and its Exec names the program the package installs.
desktop="$root/usr/share/applications/io.github.plotwick.Plotwick.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the launcher"
exec_line=$(grep '^Exec=' "$desktop")
[ "$exec_line" = 'Exec=plotwick %f' ] || fail "the launcher's Exec is '$exec_line'"
program=${exec_line#Exec=}
program=${program%% *}
[ -x "$root/usr/bin/$program" ] || fail "the launcher's program '$program' is not in usr/bin"
grep -qx 'MimeType=image/svg+xml;' "$desktop" || fail "the launcher does not offer to open SVG files"

[ $failures -eq 0 ] || exit 1
echo "package contents: $deb"
