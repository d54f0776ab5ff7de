#!/usr/bin/env bash
# Builds the three host libraries and every test, runs the suite, checks the sources against a Qt
# in its own namespace, runs the suite again in a sanitizer build, then builds for Windows with
# mingw-w64 and runs the Windows suite under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs")

python3 tools/check-qt-namespace.py build/release

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVEK_SANITIZE=ON \
    -DZOVEK_BUILD_GALLERY=OFF
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/sanitize && ctest --output-on-failure -j "$jobs")

qt_windows=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}
if [ -d "$qt_windows/lib/cmake/Qt5" ]; then
    cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DZOVEK_WINDOWS_QT="$qt_windows"
    cmake --build build/windows -j "$jobs"
    (cd build/windows && xvfb-run -a -s "-screen 0 1920x1080x24" \
        ctest --output-on-failure -j "$jobs")
else
    echo "Qt for Windows is not installed at $qt_windows: Windows build skipped" >&2
fi

# ---- Installed trees (issue 18): the example plug-in project builds and runs against each ----
tools/check-install.sh
tools/build-docs.sh
