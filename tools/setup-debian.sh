#!/usr/bin/env bash
# Installs what building, testing and the gallery need on a fresh Debian 12 machine (run as root).
set -euo pipefail
packages=(
    cmake ninja-build g++ binutils python3
    qtbase5-dev qtbase5-private-dev qttools5-dev-tools qttranslations5-l10n
    libboost-thread-dev
    xvfb xauth
    valgrind
    g++-mingw-w64-x86-64-posix wine wine64
    qtbase5-examples doxygen fonts-dejavu-core
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Qt for Windows (namespace and infix _vemra), for the Windows build run under wine.
qt_windows=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}
if [ ! -d "$qt_windows/lib/cmake/Qt5" ]; then
    archive=${ZOVEK_WINDOWS_QT_ARCHIVE:-$(cd "$(dirname "$0")/../.." && pwd)/shared/toolchains/qt5-mingw-vemra.tar.xz}
    if [ -f "$archive" ]; then
        mkdir -p "$(dirname "$qt_windows")"
        tar -C "$(dirname "$qt_windows")" -xJf "$archive"
    else
        echo "Qt for Windows not found at $qt_windows nor $archive: the Windows build is skipped" >&2
    fi
fi
