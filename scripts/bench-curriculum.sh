#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Figures for the whole curriculum on the headless host: beginner's mode and
# every topic-menu item at every level its rules tell apart, answered by a
# pupil who types blanks; wall time in one process and as numbrook
# processes, and peak memory.
#   scripts/bench-curriculum.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target numbrook curriculum_bench >/dev/null
exec build/tests/curriculum_bench
