#!/usr/bin/env bash
# Installs what building, testing and the gallery need on a fresh Debian 12 machine (run as root).
set -euo pipefail
packages=(
    cmake ninja-build g++ binutils python3
    qtbase5-dev qtbase5-private-dev qttools5-dev-tools qttranslations5-l10n
    libboost-thread-dev
    xvfb xauth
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
