#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the browser build (scripts/build-web.sh) on localhost for trying it:
#   scripts/serve-web.sh [PORT]     then open http://localhost:PORT/
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
[[ -f build-web/site/numbrook.wasm ]] || ./scripts/build-web.sh
echo "Numbrook 3+4 at http://localhost:$port/ (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
