#!/usr/bin/env bash
# Installs what is missing, builds Numbrook and its tests, and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
./scripts/build.sh
ctest --test-dir build --output-on-failure -j2
