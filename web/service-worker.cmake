# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker of the browser build, its cache named after a
# hash of every file it keeps, so that each build replaces the last.
#   cmake -DWEB_DIR=... -DTEMPLATE=.../sw.js -P service-worker.cmake
set(kept index.html numbrook-page.js numbrook.js numbrook.wasm manifest.webmanifest icon-192.png icon-512.png
    NB34.txt)
set(hashes "")
foreach(file IN LISTS kept)
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 NUMBROOK_BUILD "${hashes}")
string(SUBSTRING ${NUMBROOK_BUILD} 0 16 NUMBROOK_BUILD)
configure_file(${TEMPLATE} ${WEB_DIR}/sw.js @ONLY)
