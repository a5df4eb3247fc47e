#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds build-web/numbrook-scorm12.zip, the SCORM 1.2 package a school's
# learning platform plays (Moodle's SCORM activity, Kolibri): the browser
# build's program and scripts, the launch page scorm.html and
# imsmanifest.xml at the root of the zip. Each learner's records are kept
# by the platform, so a pupil goes on from any device.
#   scripts/package-scorm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh >/dev/null
version=$(sed -n 's/^project(numbrook VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

stage=build-web/scorm12
rm -rf "$stage"
mkdir -p "$stage"
# The page's own files but those of the page anyone can serve (its records
# in the browser, the installable app).
for file in page.css program.js keys.js keypad.js speaker.js canvas.js records-file.js numbrook.js numbrook.wasm \
    icon-192.png NB34.txt; do
    cp "build-web/site/$file" "$stage/"
done
cp build-web/scorm.html web/scorm-page.js web/records-platform.js "$stage/"

# One organization with one item, played by one SCO that lists every file.
# No mastery score: the platform never makes the attempt passed or failed.
{
    cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="numbrook-3-4" version="$version"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="numbrook">
    <organization identifier="numbrook">
      <title>Numbrook 3+4</title>
      <item identifier="numbrook-practice" identifierref="numbrook-sco" isvisible="true">
        <title>Numbrook 3+4: maths practice for grades 3 and 4</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="numbrook-sco" type="webcontent" adlcp:scormtype="sco" href="scorm.html">
EOF
    for file in $(cd "$stage" && ls | grep -vx imsmanifest.xml | sort); do
        echo "      <file href=\"$file\"/>"
    done
    cat <<EOF
    </resource>
  </resources>
</manifest>
EOF
} >"$stage/imsmanifest.xml"

zip_file=$PWD/build-web/numbrook-scorm12.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X "$zip_file" imsmanifest.xml $(ls | grep -vx imsmanifest.xml))
echo "$zip_file"
