#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Numbrook and starts it. The pupils'
# records live in ${XDG_DATA_HOME:-$HOME/.local/share}/numbrook/.
#   ./run.sh [numbrook options...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" --target numbrook
data="${XDG_DATA_HOME:-$HOME/.local/share}/numbrook"
mkdir -p "$data"
cd "$data"
# The first time, three new pupils' records and the guide beside them; an
# existing file is never touched.
if [[ ! -e NBRECORD.DAT ]]; then
    "$here/build/numbrook" --new-records
    [[ -e NB34.DOC ]] || cp "$here/docs/NB34.DOC" .
fi
exec "$here/build/numbrook" "$@"
