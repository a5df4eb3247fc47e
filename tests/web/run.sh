#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests: builds the web version and the learning platform's
# package (scripts/package-scorm.sh), installs playwright-core and
# scorm-again from the npm registry as package-lock.json pins them, and
# runs the page's unit tests in node, then the end-to-end tests in Debian's
# chromium against the desktop program in build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/package-scorm.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node --test tests/web/records_platform_test.mjs
node tests/web/web_test.mjs build-web/site build/numbrook
node tests/web/scorm_test.mjs build-web/numbrook-scorm12.zip build/numbrook
