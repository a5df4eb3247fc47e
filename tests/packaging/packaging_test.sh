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
            share/doc/numbrook/copyright share/doc/numbrook/changelog.gz share/doc/numbrook/NB34.DOC; do
    [[ -e "$work/prefix/$file" ]] || fail "not installed: $file"
done
entry="$work/prefix/share/applications/numbrook.desktop"
desktop-file-validate "$entry"
grep -qx "TryExec=$work/prefix/games/numbrook-launcher" "$entry" || fail "the entry's TryExec: $(grep TryExec= "$entry")"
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
# The guide lies beside every records file the launcher makes.
cmp -s "$data/NB34.DOC" "$work/prefix/share/doc/numbrook/NB34.DOC" || fail "no guide beside the records"

echo "launcher groups"
home="$work/teacher"
apps="$home/.local/share/applications"
mkdir -p "$home"
in_home() { HOME="$home" XDG_DATA_HOME= "$launcher" "$@"; }
# Each group keeps its own records beside its own copy of the guide.
for group in "3A" "Table 2_b" "4-B"; do
    printf 'x\ntext:Pupil Enter text:%s Enter y\n2\n7 y\n' "${group// /}" | in_home --group "$group" --headless >/dev/null || true
    [[ -f "$home/.local/share/numbrook/$group/NBRECORD.DAT" ]] || fail "no records for the group $group"
    [[ -f "$home/.local/share/numbrook/$group/NB34.DOC" ]] || fail "no guide for the group $group"
done
# A guide of the teacher's own is never replaced.
echo "our own notes" >"$home/.local/share/numbrook/4-B/NB34.DOC"
rm "$home/.local/share/numbrook/4-B/NBRECORD.DAT"
in_home --group=4-B --headless </dev/null >/dev/null || true
[[ $(cat "$home/.local/share/numbrook/4-B/NB34.DOC") == "our own notes" ]] || fail "the guide was replaced"
report=$(HOME="$home" "$work/prefix/games/numbrook" --report "$home/.local/share/numbrook")
grep -q "^Group 3A " <<<"$report" && grep -q "^Group Table 2_b " <<<"$report" || fail "the groups are not reported: $report"
grep -q "^Pupil Table2_b, beginner's mode: step 1$" <<<"$report" || fail "a group's pupil is not reported: $report"
# A menu entry for a group, valid, starting the launcher with the group.
out=$(in_home --add-group "Table 2_b")
entry="$apps/numbrook-group-Table_202_5fb.desktop"
[[ -f "$entry" ]] || fail "no menu entry: $(ls "$apps")"
desktop-file-validate "$entry"
grep -qx "Name=Numbrook 3+4 (Table 2_b)" "$entry" || fail "the entry's name: $(grep Name= "$entry")"
grep -qx "Exec=\"$launcher\" --group \"Table 2_b\"" "$entry" || fail "the entry's Exec: $(grep Exec= "$entry")"
grep -qx "TryExec=$launcher" "$entry" || fail "the entry's TryExec: $(grep TryExec= "$entry")"
grep -q "in the menu" <<<"$out" || fail "--add-group said: $out"
# The group's name is in the window's title and on the first screen.
trace=$(printf 'snap:title\n' | in_home --group "Table 2_b" --headless --snapshot-dir "$work" || true)
grep -q '"s":"Group Table 2_b"' <<<"$trace" || fail "the first screen does not name the group"
in_home --add-group "New 5" >/dev/null
groups=$(in_home --list-groups)
[[ $groups == $'3A (no menu entry)\n4-B (no menu entry)\nNew 5\nTable 2_b' ]] || fail "--list-groups said: $groups"
[[ -f "$home/.local/share/numbrook/New 5/NBRECORD.DAT" ]] || fail "--add-group made no records"
# Removing takes the entry away and never the records.
in_home --remove-group "Table 2_b" >/dev/null
[[ ! -e "$entry" ]] || fail "the entry is still there"
[[ -f "$home/.local/share/numbrook/Table 2_b/NBRECORD.DAT" ]] || fail "the records went with the entry"
status=0
in_home --remove-group "Table 2_b" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "removing a group twice ended with $status"
# A bad name is refused with one line, and nothing is made.
for bad in "" "../up" "a/b" "x.y" "   " "caf\xc3\xa9" "tab\there" '$(reboot)'; do
    name=$(printf '%b' "$bad")
    status=0
    errors=$(in_home --group "$name" --headless </dev/null 2>&1 >/dev/null) || status=$?
    [[ $status -eq 2 && $(wc -l <<<"$errors") -eq 1 && $errors == numbrook-launcher:* ]] ||
        fail "the group name '$bad' was not refused: $status $errors"
    in_home --add-group "$name" >/dev/null 2>&1 && fail "--add-group took '$bad'"
done
[[ $(ls "$home/.local/share/numbrook" | sort | tr '\n' ,) == "3A,4-B,New 5,Table 2_b," ]] ||
    fail "something was made for a bad name: $(ls "$home/.local/share/numbrook")"
[[ $(ls "$apps") == "numbrook-group-New_205.desktop" ]] || fail "entries: $(ls "$apps")"

echo "Debian package"
cpack -G DEB -B "$work/package" --config "$build_dir/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/package/numbrook_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in usr/games/numbrook usr/games/numbrook-launcher usr/share/applications/numbrook.desktop \
            usr/share/doc/numbrook/NB34.DOC \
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
