#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Numbrook from the same install as
# `cmake --install`: build/numbrook_VERSION_ARCH.deb.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --package
./scripts/build.sh --target numbrook desktop_files >/dev/null
cd build
cpack -G DEB >/dev/null
ls "$PWD"/numbrook_*.deb
