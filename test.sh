#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Numbrook and its tests, and runs them all:
# first the unit, scenario, window and packaging tests, then the random-key
# test in a build with AddressSanitizer and UndefinedBehaviorSanitizer, then
# the browser build's tests in chromium.
# NUMBROOK_SOAK_KEYS and NUMBROOK_SOAK_SEEDS lengthen the random-key test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
./scripts/build.sh
ctest --test-dir build --output-on-failure -j2 --label-exclude random_keys

cmake -S . -B build-sanitize -DNUMBROOK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-sanitize -j2 --target random_keys_test
ctest --test-dir build-sanitize --output-on-failure -j2 --label-regex random_keys

./tests/web/run.sh
