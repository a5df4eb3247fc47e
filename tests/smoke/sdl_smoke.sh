#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke test of the real window under Xvfb: a pupil signs in, does an addition
# round and leaves; closing the window and SIGTERM end the program as "host closed"
# with the records written.
#   sdl_smoke.sh NUMBROOK CLOSE_WINDOW
set -euo pipefail
numbrook=$1
close_window=$2
for tool in Xvfb xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

pid=""
window=""
start_program() {
    (cd "$work" && SDL_AUDIODRIVER=dummy exec "$numbrook" >"$work/out" 2>"$work/err") &
    pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Numbrook 3\+4$' | head -n 1)
    [[ -n "$window" ]] || { echo "FAIL: no window appeared"; cat "$work/err"; exit 1; }
}

expect_exit() {  # expected status, what was done, tenths of a second to wait
    local status=0
    for _ in $(seq "${3:-100}"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "FAIL: still running after $2"
        exit 1
    fi
    wait "$pid" || status=$?
    [[ $status -eq $1 ]] || { echo "FAIL: exit status $status after $2, expected $1"; cat "$work/err"; exit 1; }
    echo "ok: $2 ends the program with status $1"
}

# Little-endian 16-bit word of the records file at a byte offset (the
# records written here hold no byte 0x0A before it).
word_at() { od -An -tu2 -j "$1" -N2 "$work/NBRECORD.DAT" | tr -d ' '; }

(cd "$work" && "$numbrook" --new-records >/dev/null)

# A whole visit, typed ahead as a child would: sign in as Ann Lee, go to the
# menus, do an addition round answering 0 twice to each problem, then the
# number patterns (1 twice each) and the hundred chart (by 5) that follow a
# weak round, go back and leave with y. The program reads the keys as it
# gets to them.
start_program
xdotool windowfocus --sync "$window"
xdotool key x
xdotool type Ann
xdotool key Return
xdotool type Lee
xdotool key Return y 2 2 1
for _ in 1 2 3 4; do xdotool key 0 Return 0 Return space; done
for _ in 1 2 3 4; do xdotool key 1 Return 1 Return space; done
xdotool key 5 Return Escape
xdotool key 7 7 y
expect_exit 1 "leaving with y" 1800
[[ "$(head -c 4 "$work/NBRECORD.DAT" | tr -d '\0')" == "Ann" ]] || { echo "FAIL: the pupil is not in the records"; exit 1; }
[[ "$(word_at $((420 + 6 * 2 + 4)))" == 4 ]] || { echo "FAIL: the addition round is not in the records"; exit 1; }
echo "ok: the pupil and the addition round are in the records"

before=$(md5sum < "$work/NBRECORD.DAT")
start_program
sleep 1
"$close_window" "$window"
expect_exit 1 "closing the window"
[[ "$(md5sum < "$work/NBRECORD.DAT")" == "$before" ]] || { echo "FAIL: the records changed"; exit 1; }

for signal in TERM HUP; do
    start_program
    sleep 1
    written_before=$(stat -c %y "$work/NBRECORD.DAT")
    kill -"$signal" "$pid"
    expect_exit 1 "SIG$signal"
    [[ "$(md5sum < "$work/NBRECORD.DAT")" == "$before" ]] || { echo "FAIL: the records changed"; exit 1; }
    [[ "$(stat -c %y "$work/NBRECORD.DAT")" != "$written_before" ]] || { echo "FAIL: SIG$signal did not write the records"; exit 1; }
done
[[ -z "$(find "$work" -name '*numbrook-save*')" ]] || { echo "FAIL: a temporary file was left"; exit 1; }

# A second copy on the same records says they are in use, in its own
# window long enough to be read, and ends.
start_program
first=$pid
(cd "$work" && SDL_AUDIODRIVER=dummy exec timeout 30 "$numbrook" >/dev/null 2>"$work/err2") &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the second copy ended before its message could be read"; exit 1; }
[[ $(xdotool search --name '^Numbrook 3\+4$' | wc -l) -eq 2 ]] || { echo "FAIL: the second copy shows no window"; exit 1; }
expect_exit 1 "a second copy on records in use"
grep -q "in use by another Numbrook" "$work/err2" || { echo "FAIL: the second copy did not say why"; cat "$work/err2"; exit 1; }
echo "ok: a second copy finds the records in use"
pid=$first
kill -TERM "$pid"
expect_exit 1 "SIGTERM of the first copy"
