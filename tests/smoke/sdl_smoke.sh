#!/usr/bin/env bash
# Smoke test of the real window under Xvfb: the window appears, a key
# reaches the program, closing the window and SIGTERM end it as "host closed"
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

expect_exit() {  # expected status, what was done
    local status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "FAIL: still running after $2"
        exit 1
    fi
    wait "$pid" || status=$?
    [[ $status -eq $1 ]] || { echo "FAIL: exit status $status after $2, expected $1"; cat "$work/err"; exit 1; }
    echo "ok: $2 ends the program with status $1"
}

# The Shapes level of the first pupil, which opening the Shapes menu raises to 2.
shapes_level() { od -An -tu1 -j $((420 + 6 * 11)) -N1 "$work/NBRECORD.DAT" | tr -d ' '; }

(cd "$work" && "$numbrook" --new-records >/dev/null)

# Keys typed during the title screen wait for the main menu: 6 opens the
# Shapes menu. The title, the menu and the Shapes decorations take about 12 s.
start_program
xdotool windowfocus --sync "$window"
xdotool key 6
sleep 14
"$close_window" "$window"
expect_exit 1 "closing the window"
[[ "$(shapes_level)" == 2 ]] || { echo "FAIL: the key did not reach the program, or the records were not written"; exit 1; }
echo "ok: the key reached the program and the records were written"

start_program
sleep 1
kill -TERM "$pid"
expect_exit 1 "SIGTERM"
[[ -s "$work/NBRECORD.DAT" && ! -e "$work/NBRECORD.DAT".?????? ]] || { echo "FAIL: records file lost"; exit 1; }
