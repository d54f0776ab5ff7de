#!/usr/bin/env bash
# Rewrites the reference screenshots (tests/screenshots/reference) from the gallery of the
# release build, on purpose: after a change of the look, run it, look at the new images and
# commit them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target zovek_gallery zovek_compare_screenshots
cmake -DGALLERY=build/release/examples/gallery/zovek_gallery \
    -DCOMPARE=build/release/tests/screenshots/zovek_compare_screenshots \
    -DREFERENCE="$PWD/tests/screenshots/reference" \
    -DWORK="$PWD/build/release/tests/screenshots/screenshots" \
    -DFONTCONFIG="$PWD/tests/screenshots/fonts.conf" -DUPDATE=ON \
    -P tests/screenshots/screenshots.cmake
git status --short tests/screenshots/reference
