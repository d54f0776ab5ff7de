#!/usr/bin/env bash
# Runs a Windows program under wine in a prefix of its own, with the Qt and mingw runtime DLLs on
# the search path. Used by CTest as the cross-compiling emulator.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${ZOVEK_WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
qt=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=/usr/x86_64-w64-mingw32/lib
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="${ZOVEK_WINEPATH:+$(to_windows "$ZOVEK_WINEPATH");}$(to_windows "$qt/bin");$(to_windows "$runtime");$(to_windows "$pthread")"
# The first program to run creates the prefix; parallel tests wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1 || true
    fi
) 9>"$WINEPREFIX.lock"
if [ -n "${ZOVEK_WINE_UNMANAGED:-}" ]; then
    # No window manager runs under Xvfb: wine is told to manage this program's windows itself.
    # Otherwise it waits up to two seconds for the missing window manager whenever a shown window
    # is withdrawn. Only for programs that ask: with it, Qt missed its own window's activation in
    # the key classification test.
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$1")\\X11 Driver" /v Managed /d N /f \
        >/dev/null 2>&1 || true
fi
if [ -n "${ZOVEK_QTEST:-}" ]; then
    # Qt Test's console output does not reach a pipe under wine: log to a file and show it.
    log=$(mktemp)
    status=0
    wine "$@" -o "$(to_windows "$log"),txt" || status=$?
    cat "$log"
    rm -f "$log"
    exit $status
fi
exec wine "$@"
