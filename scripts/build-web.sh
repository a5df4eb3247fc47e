#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Numbrook for web browsers into build-web/; the page's files alone
# are in build-web/site/ (index.html, the page's script, numbrook.js and
# numbrook.wasm, ...), the folder anyone can serve as static files
# (scripts/serve-web.sh does, on localhost).
#   scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
# The fonts' source is made by the native build's generator.
./scripts/build.sh --target numbrook_platform icongen >/dev/null
# Debian's emscripten finds its node modules there when node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DNUMBROOK_TESTS=OFF \
    -DNUMBROOK_FONTS_SOURCE="$PWD/build/generated/fonts_data.cpp" \
    -DNUMBROOK_ICONGEN="$PWD/build/packaging/icongen" >/dev/null
cmake --build build-web -j2
cd build-web/site
ls -l
