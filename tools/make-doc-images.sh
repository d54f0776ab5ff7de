#!/usr/bin/env bash
# Remakes the images of docs/: the four brightness levels and the property screenshots from the
# gallery, and Qt's "styles" example (Debian's qtbase5-examples) under -style spectrum, light and
# dark. Uses the release build and the fonts of the screenshot references.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target zovek_gallery zovek_spectrum_style
export QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$PWD/tests/screenshots/fonts.conf
gallery=build/release/examples/gallery/zovek_gallery
shots=$(mktemp -d)
"$gallery" --output "$shots" >/dev/null
mkdir -p docs/images/levels docs/images/properties
for level in light medium-light medium-dark dark; do
    cp "$shots/gallery-$level.png" docs/images/levels/
done
rm -rf "$shots"
"$gallery" --property-shots docs/images/properties >/dev/null
example=$(dpkg -L qtbase5-examples | grep '/widgets/widgets/styles/styles$')
for level in light dark; do
    QT_PLUGIN_PATH=$PWD/build/release/plugins ZOVEK_SPECTRUM_BRIGHTNESS=$level \
        ZOVEK_SPECTRUM_SCREENSHOT=$PWD/docs/images/styles-example-$level.png \
        "$example" -style spectrum
done
echo "docs/images remade"
