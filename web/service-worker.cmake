# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker of the browser build: it keeps every file of
# the page's folder, its cache named after a hash of them all, so that each
# build replaces the last.
#   cmake -DWEB_DIR=... -DTEMPLATE=.../sw.js -P service-worker.cmake
file(GLOB kept RELATIVE ${WEB_DIR} ${WEB_DIR}/*)
list(REMOVE_ITEM kept sw.js)
list(SORT kept)
set(hashes "")
set(NUMBROOK_FILES "'./'")
foreach(file IN LISTS kept)
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND hashes ${hash})
  string(APPEND NUMBROOK_FILES ", '${file}'")
endforeach()
string(SHA256 NUMBROOK_BUILD "${hashes}")
string(SUBSTRING ${NUMBROOK_BUILD} 0 16 NUMBROOK_BUILD)
configure_file(${TEMPLATE} ${WEB_DIR}/sw.js @ONLY)
