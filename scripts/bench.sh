#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Figures anyone can repeat: the headless time of the first-visit golden
# script and of a script that visits the arithmetic menu 200 times, the
# teacher's reports over a school of 1,002 pupils, and the
# wake-ups of the window at rest (the Num Lock notice, waiting for a key)
# under Xvfb, with no sound device and with SDL's dummy one.
#   scripts/bench.sh [NUMBROOK]    (default: build/numbrook, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ge 1 ]]; then
    numbrook=$(realpath "$1")
else
    ./scripts/build.sh --target numbrook >/dev/null
    numbrook=$PWD/build/numbrook
fi
golden=$PWD/tests/golden/first_visit.keys
runs=5

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# The median wall time of `runs` runs of the headless program on a script,
# each from the same records file.
headless_time() {  # records-file script-file
    local times=()
    for _ in $(seq "$runs"); do
        cp "$1" NBRECORD.DAT
        local start end
        start=$(date +%s%N)
        "$numbrook" --headless <"$2" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{printf "%.1f ms", $1 / 1000}'
}

"$numbrook" --new-records >/dev/null
cp NBRECORD.DAT new.dat
echo "first visit (tests/golden/first_visit.keys): $(headless_time new.dat "$golden")"

# Ann Lee from the first visit, moved past beginner's mode: the step is the
# word at byte 504 of the first record (no byte 0x0A comes before it).
cp new.dat NBRECORD.DAT
"$numbrook" --headless <"$golden" >/dev/null 2>&1 || true
printf '\x08' | dd of=NBRECORD.DAT bs=1 seek=504 conv=notrunc status=none
cp NBRECORD.DAT ann.dat
{ printf 'x y'; for _ in $(seq 200); do printf ' 2 7'; done; printf ' 7 y\n'; } >visits.keys
echo "200 visits of the arithmetic menu: $(headless_time ann.dat visits.keys)"

# A school: 1,002 pupils in 334 group folders, each pupil with every
# category answered. Each pupil's tallies are the file's word fields from
# byte 420 of the record; a value with a byte 0x0A is moved off it, so the
# file needs no line-end translation.
python3 - new.dat <<'PYTHON'
import os, random, struct, sys
base = open(sys.argv[1], 'rb').read()
random.seed(1)
def word(v):
    while (v & 0xFF) == 10 or (v >> 8) == 10:
        v += 1
    return v
for g in range(334):
    records = bytearray(base)
    for r in range(3):
        at = r * 508
        name = f'P{g}x{r}'.encode()
        records[at:at + 18] = name.ljust(18, b'\0')
        records[at + 18:at + 36] = b'Lee'.ljust(18, b'\0')
        for k in range(14):
            answered = word(random.randint(0, 300))
            struct.pack_into('<HHH', records, at + 420 + 6 * k, word(random.randint(1, 5)),
                             word(random.randint(0, answered)) if answered else 0, answered)
        struct.pack_into('<H', records, at + 504, 8)
    os.makedirs(f'school/G{g:03d}', exist_ok=True)
    open(f'school/G{g:03d}/NBRECORD.DAT', 'wb').write(records)
PYTHON
seconds() {  # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN {printf "%.2f s", ns / 1e9}'
}
echo "class report of 1,002 pupils: $(seconds "$numbrook" --report school)," \
     "CSV $(seconds "$numbrook" --report --csv school)," \
     "class page $(seconds "$numbrook" --report-html school.html school)" \
     "($(( $(stat -c %s school.html) / 1024 )) KiB)"

if ! command -v Xvfb >/dev/null; then
    echo "wake-ups at rest: skipped (Xvfb is not installed)"
    exit 0
fi
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat display)"

# Context switches of all the process's threads over 5 s.
switches() {
    local total=0 n
    for status in /proc/"$1"/task/*/status; do
        n=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$status" 2>/dev/null || echo 0)
        total=$((total + n))
    done
    echo "$total"
}
for driver in "" dummy; do
    cp new.dat NBRECORD.DAT
    SDL_AUDIODRIVER=$driver "$numbrook" >/dev/null 2>&1 &
    pid=$!
    sleep 8  # the title screen, then the Num Lock notice waits for a key
    before=$(switches "$pid")
    sleep 5
    after=$(switches "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "wake-ups at rest over 5 s (${driver:-no sound device}): $((after - before))"
done
