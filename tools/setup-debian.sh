#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs (run as root; a later run installs nothing):
#   tools/setup-debian.sh           building and running the gallery (the README's first command)
#   tools/setup-debian.sh --tests   also what the test command needs: valgrind, doxygen, Qt's
#                                   example programs, mingw-w64 and wine (tools/run-tests.sh calls
#                                   this itself; the Qt for Windows is tools/setup-windows-qt.sh)
set -euo pipefail
gallery_packages=(
    cmake ninja-build g++ binutils
    qtbase5-dev qtbase5-private-dev qttools5-dev-tools qttranslations5-l10n
    libboost-thread-dev
    xvfb xauth fonts-dejavu-core
)
test_packages=(
    python3 valgrind doxygen qtbase5-examples
    g++-mingw-w64-x86-64-posix wine wine64
)
packages=("${gallery_packages[@]}")
case "${1:-}" in
"") ;;
--tests) packages+=("${test_packages[@]}") ;;
*) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "error: these packages are missing and only root can install them: ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
