#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests: builds the web version (scripts/build-web.sh), installs
# playwright-core from the npm registry as package-lock.json pins it, and
# runs the end-to-end tests in Debian's chromium against the desktop program
# in build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/build-web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/web_test.mjs build-web/site build/numbrook
