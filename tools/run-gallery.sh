#!/usr/bin/env bash
# Builds the gallery and runs it: with --output DIR it writes screenshots without a display,
# otherwise it opens the plug-in dialog (needs a display; under xvfb-run when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target zovek_gallery
gallery=build/release/examples/gallery/zovek_gallery
case " $* " in
*" --output "*) QT_QPA_PLATFORM=offscreen exec "$gallery" "$@" ;;
esac
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$gallery" "$@"
fi
exec "$gallery" "$@"
