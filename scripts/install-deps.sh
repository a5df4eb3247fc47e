#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Numbrook needs to build, run and test, but only
# those that are missing; apt-get update runs only when something must be installed.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev
  hershey-fonts-data console-setup-linux
)
# The Debian package needs dpkg-shlibdeps and file; its test checks the
# package, the menu entry and the manual pages. The smoke test of the real
# window needs an X server it can drive.
if [[ "${1:-}" == "--package" || "${1:-}" == "--test" ]]; then
  packages+=(dpkg-dev file)
fi
# The browser build needs emscripten, its learning-platform package zip;
# its tests a browser, and unzip and xmllint to open and check the package.
if [[ "${1:-}" == "--web" || "${1:-}" == "--test" ]]; then
  packages+=(emscripten zip)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(chromium)
  # A machine may have its own node and npm; Debian's are only a fallback.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xdotool x11-utils libx11-dev lintian desktop-file-utils man-db groff-base unzip libxml2-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
