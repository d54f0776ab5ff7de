#!/usr/bin/env bash
# Builds the three host libraries and every test, runs the suite, checks the sources against a Qt
# in its own namespace, runs the suite again in a sanitizer build, then builds for Windows with
# mingw-w64 and runs the Windows suite under wine (ZOVEK_SKIP_WINDOWS=1 skips that last stage).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# What the stages need beyond the gallery's packages (nothing when already installed).
bash tools/setup-debian.sh --tests

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs")

python3 tools/check-qt-namespace.py build/release
# Public Qt only and the folders' floors; the self-test shows that a deliberate breach fails it.
python3 tools/check-sources.py --self-test
python3 tools/check-sources.py

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVEK_SANITIZE=ON \
    -DZOVEK_BUILD_GALLERY=OFF
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/sanitize && ctest --output-on-failure -j "$jobs")

# --- Windows: the mingw-w64 build and its suite under wine ------------------------------------
# The Qt for Windows is made here when it is not there yet (unpacked from the toolchain archive, or
# built, which takes 10 to 25 minutes the first time); a failure to make it fails the run. Only
# ZOVEK_SKIP_WINDOWS=1 skips the stage, and then it says so.
qt_windows=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}
if [ "${ZOVEK_SKIP_WINDOWS:-0}" != 1 ]; then
    bash tools/setup-windows-qt.sh
fi
if [ "${ZOVEK_SKIP_WINDOWS:-0}" = 1 ]; then
    {
        echo "########################################################################"
        echo "# WINDOWS STAGE SKIPPED (ZOVEK_SKIP_WINDOWS=1): the Windows build was not"
        echo "# compiled and no test ran under wine."
        echo "########################################################################"
    } >&2
elif [ ! -f "$qt_windows/lib/cmake/Qt5/Qt5Config.cmake" ]; then
    echo "error: no Qt for Windows at $qt_windows after tools/setup-windows-qt.sh;" \
        "ZOVEK_SKIP_WINDOWS=1 skips the Windows stage" >&2
    exit 1
else
    cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DZOVEK_WINDOWS_QT="$qt_windows"
    cmake --build build/windows -j "$jobs"
    # Each test under wine starts its own Xvfb and wine server (tools/wine-run.sh).
    windows_status=0
    (cd build/windows && ctest --output-on-failure -j "$jobs") || windows_status=$?
    wine_tests=$(cd build/windows && ctest -N -L wine -FS zovek_wineprefix | sed -n 's/^Total Tests: //p')
    wine_runs=build/windows/wineprefix-ran.log
    wine_ran=$(cat "$wine_runs" 2>/dev/null | wc -l)
    wine_exited_0=$(cat "$wine_runs" 2>/dev/null | grep -c ' exit=0 ' || true)
    echo "Windows stage: $wine_ran of $wine_tests tests ran under wine, $wine_exited_0 of them exited with 0"
    [ "$windows_status" -eq 0 ] || exit "$windows_status"
fi

# ---- Installed trees: the example plug-in project builds and runs against each; the API docs ----
tools/check-install.sh
tools/build-docs.sh
