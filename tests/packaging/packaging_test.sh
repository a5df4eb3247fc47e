#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program: the menu entry and manual pages are valid, the
# launcher makes the pupil's folder and records once and never replaces
# them, and the Debian package holds everything and passes lintian.
#   packaging_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }


echo "manual pages"
for page in numbrook.6 numbrook-launcher.6; do
    warnings=$(groff -ww -man -Tutf8 -z "$build_dir/packaging/$page" 2>&1)
    [[ -z "$warnings" ]] || fail "$page: $warnings"
    warnings=$(MANWIDTH=80 man -l "$build_dir/packaging/$page.gz" 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "man -l $page: $warnings"
done

echo "cmake --install"
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for file in games/numbrook games/numbrook-launcher share/applications/numbrook.desktop \
            share/man/man6/numbrook.6.gz share/man/man6/numbrook-launcher.6.gz \
            share/doc/numbrook/copyright share/doc/numbrook/changelog.gz; do
    [[ -e "$work/prefix/$file" ]] || fail "not installed: $file"
done
entry="$work/prefix/share/applications/numbrook.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=$work/prefix/games/numbrook-launcher" "$entry" || fail "the entry's Exec: $(grep Exec "$entry")"
for size in 16 32 48 64 128 256; do
    icon="$work/prefix/share/icons/hicolor/${size}x${size}/apps/numbrook.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
done

echo "launcher"
launcher="$work/prefix/games/numbrook-launcher"
data="$work/home/.local/share/numbrook"
mkdir -p "$work/home"
# The first start makes the folder and a records file for three new pupils.
status=0
HOME="$work/home" XDG_DATA_HOME= "$launcher" --headless </dev/null >"$work/trace" || status=$?
[[ $status -eq 1 ]] || fail "the first start ended with $status"
[[ -f "$data/NBRECORD.DAT" ]] || fail "no records file in $data"
grep -q '"reason":"host closed"' "$work/trace" || fail "the program did not run: $(tail -1 "$work/trace")"
# XDG_DATA_HOME is followed.
HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$launcher" --headless </dev/null >/dev/null || true
[[ -f "$work/xdg/numbrook/NBRECORD.DAT" ]] || fail "XDG_DATA_HOME not followed"
# An existing file, a pupil's, is used and never replaced.
printf 'x\ntext:Ann Enter text:Lee Enter y\n2\n7 y\n' |
    HOME="$work/home" XDG_DATA_HOME= "$launcher" --headless >/dev/null || true
before=$(md5sum <"$data/NBRECORD.DAT")
report=$(HOME="$work/home" XDG_DATA_HOME= "$launcher" --report)
grep -q "^Ann Lee, beginner's mode: step 1$" <<<"$report" || fail "the pupil is not in the report: $report"
[[ $(md5sum <"$data/NBRECORD.DAT") == "$before" ]] || fail "the records file changed"

echo "Debian package"
cpack -G DEB -B "$work/package" --config "$build_dir/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/package/numbrook_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in usr/games/numbrook usr/games/numbrook-launcher usr/share/applications/numbrook.desktop \
            usr/share/man/man6/numbrook.6.gz usr/share/man/man6/numbrook-launcher.6.gz \
            usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/numbrook.png; do
    grep -q " \./$file\$" <<<"$contents" || fail "not in the package: $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q "libsdl2-2.0-0" <<<"$depends" || fail "no dependency on SDL2: $depends"
grep -q -- "-dev" <<<"$depends" && fail "a development package among the dependencies: $depends"
dpkg-deb -x "$deb" "$work/unpacked"
grep -qx "Exec=/usr/games/numbrook-launcher" "$work/unpacked/usr/share/applications/numbrook.desktop" ||
    fail "the package's entry: $(grep Exec "$work/unpacked/usr/share/applications/numbrook.desktop")"
lintian --fail-on error,warning "$deb" 2> >(grep -v "root privileges" >&2)
echo "all passed"
