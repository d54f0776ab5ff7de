#!/usr/bin/env bash
# Makes the Qt for Windows (namespace and infix _vemra) that the Windows build is compiled against
# and its suite runs with under wine; tools/run-tests.sh calls it before the Windows stage. Needs
# the packages of `tools/setup-debian.sh --tests`. A later run finds the prefix and does nothing.
set -euo pipefail

# Unpacked from the toolchain archive when there is one (the fast path), else built from Debian's
# source package into the same prefix, which is then the cache: a later run finds it and does
# nothing. ZOVEK_WINDOWS_QT names the prefix, ZOVEK_WINDOWS_QT_ARCHIVE the archive,
# ZOVEK_QT_BUILD_JOBS the build's parallel jobs, ZOVEK_QT_BUILD_DIR where it is built.
qt_windows=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}
qt_archive=${ZOVEK_WINDOWS_QT_ARCHIVE:-$(cd "$(dirname "$0")/../.." && pwd)/shared/toolchains/qt5-mingw-vemra.tar.xz}
qt_source_package=qtbase-opensource-src

qt_windows_installed() { [ -f "$qt_windows/lib/cmake/Qt5/Qt5Config.cmake" ]; }

qt_progress() { echo "Qt for Windows [$(date -u +%H:%M:%S)] $*"; }

# A source entry for each of the machine's own Debian package entries (same URIs, suites and
# components), so that apt-get source finds the source of the packages installed from them.
add_debian_source_entries() {
    local codename entries=/etc/apt/sources.list.d/zovek-deb-src.sources
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    : >"$entries.new"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822 stanzas: the entries of this release's suites, with Types: deb-src.
        awk -v codename="$codename" '
            function flush() {
                if (stanza != "" && deb && suite) { gsub(/\nTypes:[^\n]*/, "\nTypes: deb-src", stanza); printf "%s\n\n", substr(stanza, 2) }
                stanza = ""; deb = 0; suite = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) deb = 1 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) suite = 1 }
            /^Enabled:[[:space:]]*no/ { deb = 0 }
            { stanza = stanza "\n" $0 }
            END { flush() }' "$file" >>"$entries.new"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v codename="$codename" '$1 == "deb" && $0 ~ (" " codename "[- ]") { sub(/^deb /, "deb-src "); print }' \
            "$file" >>"${entries%.sources}.list.new"
    done
    if [ -s "$entries.new" ]; then mv "$entries.new" "$entries"; else rm -f "$entries.new"; fi
    if [ -s "${entries%.sources}.list.new" ]; then
        mv "${entries%.sources}.list.new" "${entries%.sources}.list"
    else
        rm -f "${entries%.sources}.list.new"
    fi
}

# Builds qtbase for 64-bit Windows with the posix-thread mingw-w64 compilers and installs it into
# $qt_windows. Each stage prints a line; an interrupted build resumes where it stopped.
build_qt_windows() {
    local work=${ZOVEK_QT_BUILD_DIR:-/var/tmp/zovek-qt5-mingw-build}
    local jobs=${ZOVEK_QT_BUILD_JOBS:-$(nproc)}
    local started stage_started
    started=$(date +%s)
    mkdir -p "$work"
    qt_progress "not found at $qt_windows nor $qt_archive: building it from Debian's $qt_source_package in $work with $jobs jobs (10 to 25 minutes)"

    stage_started=$(date +%s)
    qt_progress "1/5 source: fetching $qt_source_package (log: $work/source.log)"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q --no-install-recommends dpkg-dev make perl >"$work/source.log" 2>&1 \
        || { tail -n 20 "$work/source.log" >&2; return 1; }
    if [ ! -f "$work/source.done" ]; then
        if ! apt-cache showsrc "$qt_source_package" 2>/dev/null | grep -q "^Package:"; then
            qt_progress "1/5 source: adding deb-src entries for the machine's Debian entries"
            add_debian_source_entries
            apt-get update -q >>"$work/source.log" 2>&1 || { tail -n 20 "$work/source.log" >&2; return 1; }
        fi
        rm -rf "$work/source" && mkdir -p "$work/source"
        (cd "$work/source" && apt-get source -q "$qt_source_package" >>"$work/source.log" 2>&1) \
            || { tail -n 20 "$work/source.log" >&2; return 1; }
        touch "$work/source.done"
    fi
    local source
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n 1)
    qt_progress "1/5 source: $(basename "$source") in $(($(date +%s) - stage_started)) s"

    # Qt's configure calls x86_64-w64-mingw32-gcc and -g++: here they are the -posix variants,
    # without touching the system's alternatives.
    mkdir -p "$work/posix-compilers"
    ln -sf "$(command -v x86_64-w64-mingw32-gcc-posix)" "$work/posix-compilers/x86_64-w64-mingw32-gcc"
    ln -sf "$(command -v x86_64-w64-mingw32-g++-posix)" "$work/posix-compilers/x86_64-w64-mingw32-g++"
    export PATH="$work/posix-compilers:$PATH"

    stage_started=$(date +%s)
    qt_progress "2/5 configure (log: $work/configure.log)"
    mkdir -p "$work/build"
    if [ ! -f "$work/configure.done" ]; then
        (cd "$work/build" && "$source/configure" -xplatform win32-g++ \
            -device-option CROSS_COMPILE=x86_64-w64-mingw32- -prefix "$qt_windows" \
            -opensource -confirm-license -release -shared -strip -nomake examples -nomake tests \
            -no-opengl -no-dbus -no-icu -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-pcre \
            -qt-harfbuzz -no-sql-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql \
            -no-feature-tabletevent -qtnamespace _vemra -qtlibinfix _vemra \
            >"$work/configure.log" 2>&1) || { tail -n 30 "$work/configure.log" >&2; return 1; }
        touch "$work/configure.done"
    fi
    qt_progress "2/5 configure: $(($(date +%s) - stage_started)) s"

    stage_started=$(date +%s)
    qt_progress "3/5 build with $jobs jobs (log: $work/build.log)"
    (cd "$work/build" && make -j"$jobs" >"$work/build.log" 2>&1) \
        || { tail -n 30 "$work/build.log" >&2; return 1; }
    qt_progress "3/5 build: $(($(date +%s) - stage_started)) s"

    # Installed beside the prefix and moved into place, so that an interrupted install leaves
    # no half prefix that a later run would take for the cache.
    stage_started=$(date +%s)
    qt_progress "4/5 install into $qt_windows"
    rm -rf "$work/install"
    (cd "$work/build" && make install INSTALL_ROOT="$work/install" >"$work/install.log" 2>&1) \
        || { tail -n 30 "$work/install.log" >&2; return 1; }
    mkdir -p "$(dirname "$qt_windows")"
    rm -rf "$qt_windows"
    mv "$work/install$qt_windows" "$qt_windows"
    qt_progress "4/5 install: $(($(date +%s) - stage_started)) s"

    qt_progress "5/5 check"
    local file
    for file in bin/Qt5Core_vemra.dll bin/Qt5Gui_vemra.dll bin/Qt5Widgets_vemra.dll \
            bin/Qt5Test_vemra.dll plugins/platforms/qwindows.dll lib/cmake/Qt5/Qt5Config.cmake; do
        [ -f "$qt_windows/$file" ] || { echo "error: the Qt for Windows built lacks $file" >&2; return 1; }
    done
    rm -rf "$work"
    qt_progress "5/5 done: built and installed in $(($(date +%s) - started)) s"
}

if ! qt_windows_installed; then
    if [ -f "$qt_archive" ]; then
        # The archive holds one folder, qt5-mingw-vemra; unpacked beside the prefix and moved in.
        qt_progress "unpacking $qt_archive into $qt_windows"
        rm -rf "$qt_windows.unpacking" && mkdir -p "$qt_windows.unpacking"
        tar -C "$qt_windows.unpacking" --strip-components=1 -xJf "$qt_archive"
        rm -rf "$qt_windows"
        mv "$qt_windows.unpacking" "$qt_windows"
    else
        build_qt_windows
    fi
fi
