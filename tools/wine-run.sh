#!/usr/bin/env bash
# Runs a Windows program under wine with the Qt and mingw runtime DLLs on the search path; CTest's
# cross-compiling emulator. Every run gets a Windows desktop of its own: a copy of the build's
# wine prefix (so its own wine server, registry, foreground window and keyboard state) and an X
# display of its own (its own Xvfb). Nothing one test changes is seen by another running beside it.
#
#   tools/wine-run.sh --make-prefix      makes the build's prefix, once per build and wine version
#                                        (the CTest fixture zovek_wineprefix, before any test)
#   tools/wine-run.sh PROGRAM [ARG ...]  runs PROGRAM in a copy of that prefix
#
# ZOVEK_WINEPREFIX   the build's prefix (default build/wineprefix)
# ZOVEK_WINDOWS_QT   the Qt for Windows (default /opt/qt5-mingw-vemra)
# ZOVEK_WINEPATH     a folder searched for DLLs before Qt's
# ZOVEK_QTEST        set for Qt Test programs (their log goes through a file)
# ZOVEK_WINE_MANAGED  set for programs whose windows are left to an X window manager (see below)
# ZOVEK_WINE_REPORT_AFTER  seconds after which a program still running is reported (its output so
#                    far, its session's processes) and stopped; CTest's timeout less a margin
set -Eeuo pipefail
# A step that fails ends the runner (set -e); it says which, before anything else is shown.
trap 'echo "wine-run.sh: line $LINENO: \"$BASH_COMMAND\" failed with status $?" >&2' ERR
here=$(cd "$(dirname "$0")/.." && pwd)
template=${ZOVEK_WINEPREFIX:-$here/build/wineprefix}
runs=$template-runs
# One line per program run, "NAME exit=STATUS seconds=N", for the suite's summary; emptied when
# the prefix fixture runs, that is at the start of every CTest run.
record=$template-ran.log
# Wine's error messages only: the rare start that fails says why in the test's output.
export WINEDEBUG=${WINEDEBUG:--all,err+all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
screen="1920x1080x24"
display_start_seconds=60
qt=${ZOVEK_WINDOWS_QT:-/opt/qt5-mingw-vemra}

to_windows() { printf 'Z:%s' "${1//\//\\}"; }

# Wine's processes start with the address space laid out the same every time: Debian's wine has no
# preloader to reserve the ranges Windows programs expect before the system's loader places
# libraries at random, and now and then (about one start in 1,500 under the suite) the random
# layout took the page of the shared user data ("failed to map the shared user data: c0000018")
# and wine ended before the program started.
fixed_layout=()
if setarch "$(uname -m)" -R true </dev/null >/dev/null 2>&1; then
    fixed_layout=(setarch "$(uname -m)" -R)
fi

# The wine.inf whose time stamp wine compares with a prefix's .update-timestamp: when they differ
# wine updates the prefix in place, rewriting the DLLs of system32.
wine_inf() { echo "$(dirname "$(readlink -f "$(command -v wine)")")/../share/wine/wine.inf"; }

# What the runner sets up in a prefix beyond wineboot; a prefix made for another layout is made
# again.
prefix_layout="unmanaged-windows"

prefix_is_current() {
    [ "$(cat "$template/.zovek-complete" 2>/dev/null)" = "$prefix_layout" ] || return 1
    local inf
    inf=$(wine_inf)
    # wineboot writes the stamp with a Windows line end.
    [ ! -f "$inf" ] || [ "$(tr -d '\r\n' <"$template/.update-timestamp")" = "$(stat -c %Y "$inf")" ]
}

# Starts an Xvfb on a display number it picks itself (no race between parallel tests) and points
# DISPLAY at it. Xvfb's pid goes to xvfb_pid.
xvfb_pid=
start_display() {
    local dir=$1 number=
    mkfifo "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" </dev/null \
        >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Xvfb writes its display number once it listens; a bound turns a stuck server into an error.
    read -r -t "$display_start_seconds" number <"$dir/display" || true
    if [ -z "$number" ]; then
        echo "error: Xvfb did not start within $display_start_seconds s:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$number
}

stop_display() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# Ends the wine session of WINEPREFIX: its remaining processes (services.exe, explorer.exe,
# winedevice.exe, ...) are killed and the wine server is waited for.
end_session() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
}

# The folder the wine server of a prefix keeps its socket in (Debian's wine names its parent in
# the prefix's file "wineserver").
server_dir() {
    local prefix=$1 parent=/tmp/.wine-$(id -u)
    [ -f "$prefix/wineserver" ] && parent=/tmp/$(cat "$prefix/wineserver")
    printf '%s/server-%x-%x' "$parent" "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")"
}

# Runs left behind by a killed runner (CTest kills a test at its timeout): their sessions ended and
# their folders removed.
remove_stale_runs() {
    local run pid
    for run in "$runs"/*/; do
        [ -d "$run" ] || continue
        pid=$(cat "$run/pid" 2>/dev/null || true)
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then continue; fi
        if [ -d "$run/prefix" ]; then
            WINEPREFIX=${run%/}/prefix end_session
            rm -rf "$(server_dir "${run%/}/prefix")"
        fi
        rm -rf "$run"
    done
}

# Makes the build's prefix: wineboot in a new prefix on a display of its own, then the session is
# waited for so that the registry is on disk. Every descriptor of the lock is closed for wine's
# programs: wine's session processes inherit them and would hold the lock until the session ends.
make_prefix() {
    local started
    started=$(date +%s)
    mkdir -p "$(dirname "$template")" "$runs"
    exec 9>"$template.lock"
    flock 9
    remove_stale_runs
    : >"$record"
    if prefix_is_current; then
        echo "wine prefix $template is up to date"
        return 0
    fi
    rm -rf "$template" "$template.making"
    mkdir -p "$template.making"
    start_display "$template.making" 9>&-
    local status=0
    WINEPREFIX=$template "${fixed_layout[@]}" wineboot -i </dev/null \
        >"$template.making/wineboot.log" 2>&1 9>&- \
        || status=$?
    # No window manager runs on the tests' displays: wine manages the windows itself, as Windows
    # does. A window wine hands to a window manager makes it wait up to two seconds for one
    # whenever that window is hidden (about 40 of the 44 seconds of the modality test).
    [ $status -ne 0 ] || WINEPREFIX=$template "${fixed_layout[@]}" wine reg add \
        'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null \
        >>"$template.making/wineboot.log" 2>&1 9>&- || status=$?
    WINEPREFIX=$template wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
    stop_display
    if [ $status -ne 0 ] || [ ! -f "$template/system.reg" ]; then
        echo "error: wineboot could not make the wine prefix $template (status $status):" >&2
        cat "$template.making/wineboot.log" >&2
        return 1
    fi
    rm -rf "$template.making"
    echo "$prefix_layout" >"$template/.zovek-complete"
    echo "wine prefix $template made in $(($(date +%s) - started)) s"
}

# A copy of the build's prefix for one run. The DLLs of system32 and winsxs (nearly all of its
# 700 MB) are hard links: wine only reads them, and rewrites them only when it updates a prefix,
# which the copy's .update-timestamp rules out. Everything else (registry, profile) is copied.
copy_prefix() {
    local copy=$1
    mkdir -p "$copy"
    tar -C "$template" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs \
        --exclude=./.zovek-complete -cf - . | tar -C "$copy" -xf -
    local shared
    for shared in system32 winsxs; do
        [ ! -d "$template/drive_c/windows/$shared" ] \
            || cp -al "$template/drive_c/windows/$shared" "$copy/drive_c/windows/"
    done
    echo disable >"$copy/.update-timestamp"
}

if [ "${1:-}" = "--make-prefix" ]; then
    make_prefix
    exit
fi

if ! prefix_is_current; then
    # Run by hand, outside CTest's fixture.
    make_prefix >&2
    exec 9>&-
fi

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=/usr/x86_64-w64-mingw32/lib
export WINEPATH="${ZOVEK_WINEPATH:+$(to_windows "$ZOVEK_WINEPATH");}$(to_windows "$qt/bin");$(to_windows "$runtime");$(to_windows "$pthread")"

program=$(basename "$1")
mkdir -p "$runs"
run=$(mktemp -d "$runs/${program%.*}.XXXXXX")
echo $$ >"$run/pid"
shown=0
# What the runner is doing, for the message of a run stopped from outside.
stage="copying the prefix"
cleanup() {
    if [ "$shown" = 0 ]; then
        # Stopped before the program's output was shown (a CTest timeout): the stage, and what
        # wine and the program wrote so far (a Qt Test log names the test function it was in).
        echo "wine-run.sh: $program stopped while $stage; its output so far:" >&2
        cat "$run/wine.log" "$run/qtest.log" >&2 2>/dev/null || true
    fi
    if [ -n "${WINEPREFIX:-}" ]; then
        end_session
        rm -rf "$(server_dir "$WINEPREFIX")"
    fi
    stop_display
    rm -rf "$run"
}
trap cleanup EXIT

# The processes of this run's session: those with its WINEPREFIX, those whose command line names
# the run's folder (the launcher and the program; a process that is exiting shows no environment
# any more), and the children of either (a process that has ended but was not yet waited for shows
# neither), with their states and where in the kernel they wait; the threads of the launcher and
# the program, and, where gdb can attach, the call stacks of their threads and of the wine server.
session_processes() {
    local proc pid pids=() programs=() servers=()
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        if tr '\0' ' ' 2>/dev/null <"$proc/cmdline" | grep -qF "$(basename "$run")"; then
            pids+=("$pid")
            programs+=("$pid")
        elif tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            pids+=("$pid")
            [[ $(cat "$proc/comm" 2>/dev/null) != wineserver* ]] || servers+=("$pid")
        fi
    done
    [ ${#pids[@]} -gt 0 ] || return 0
    local listed=",${pids[*]},"
    listed=${listed// /,}
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        local parent
        parent=$(awk '{ print $4 }' "$proc/stat" 2>/dev/null) || continue
        if [[ $listed == *",$parent,"* && $listed != *",$pid,"* ]]; then
            pids+=("$pid")
            listed+="$pid,"
        fi
    done
    ps -o pid,ppid,etime,stat,nlwp,wchan:24,args -p "$(IFS=,; echo "${pids[*]}")"
    for pid in "${programs[@]}"; do
        echo "threads of $pid:"
        ps -L -o tid,stat,wchan:24,comm -p "$pid" | tail -n +2
    done
    command -v gdb >/dev/null || return 0
    for pid in "${programs[@]}" "${servers[@]}"; do
        echo "call stacks of $pid ($(cat "/proc/$pid/comm" 2>/dev/null)):"
        timeout 4 gdb -batch -p "$pid" -ex 'thread apply all bt 12' </dev/null 2>/dev/null |
            grep -E '^(Thread|#)' || true
    done
}

# A program still running after the given seconds: what it wrote so far and its session's
# processes go to the output, then the program and its session are stopped.
report_overrun() {
    {
        echo "wine-run.sh: $program still running after $1 s; stopping it. Its output so far:"
        cat "$run/wine.log" "$run/qtest.log" 2>/dev/null || true
        echo "wine-run.sh: the processes of its wine session:"
        session_processes || true
    } >&2
    shown=1
    kill "$wine_pid" 2>/dev/null || true
}
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

copy_prefix "$run/prefix"
stage="starting Xvfb"
start_display "$run"
export WINEPREFIX=$run/prefix

# Wine's programs write to files, never to this script's output: the session processes that the
# first program starts (wineserver, services.exe, explorer.exe, ...) inherit its descriptors, and
# CTest waits for its output pipe to close, that is for the whole session to end.
if [ -n "${ZOVEK_WINE_MANAGED:-}" ]; then
    # Programs that ask have their windows handed to an X window manager (there is none, so wine
    # waits for it whenever such a window is hidden): in the key classification test Qt misses its
    # own window's activation when wine manages its windows itself. Written into the copy's
    # registry file while no wine runs in it, so that the program's session is the only one.
    printf '\n[Software\\\\Wine\\\\AppDefaults\\\\%s\\\\X11 Driver] %s\n"Managed"="Y"\n' \
        "$program" "$(date +%s)" >>"$WINEPREFIX/user.reg"
fi
arguments=("$@")
# Qt Test's console output does not reach a pipe under wine: it logs to a file.
[ -z "${ZOVEK_QTEST:-}" ] || arguments+=(-o "$(to_windows "$run/qtest.log"),txt")
launcher=()
if [ -n "${ZOVEK_WINE_EXIT_CODE:-}" ]; then
    # The program's own exit code, which the Unix exit status of wine is not when wine's server
    # killed the process after its end (tools/wine-exit-code.c).
    launcher=("$ZOVEK_WINE_EXIT_CODE")
    # It starts the program with CreateProcess, which wants its Windows path.
    [[ $1 != /* ]] || arguments[0]=$(to_windows "$1")
    export ZOVEK_EXIT_CODE_FILE
    ZOVEK_EXIT_CODE_FILE=$(to_windows "$run/exit-code")
fi
# The session runs in a process-id namespace of its own where the system allows one (root, or
# unprivileged user namespaces): a wine server signals its processes by their Unix ids, SIGKILL
# included, and kills some that have already ended; with hundreds of processes started per suite
# run the ids come round again within minutes, and such a kill could reach whatever process of
# this machine had been given the id since (a runner, another test, a shell of CTest's). In its
# own namespace a server can only reach its own session. The namespace ends, and with it the
# session, when the program's first process does.
isolated=()
if unshare --pid --fork --mount-proc --kill-child true </dev/null >/dev/null 2>&1; then
    isolated=(unshare --pid --fork --mount-proc --kill-child)
else
    echo "wine-run.sh: no process-id namespace allowed here: the wine session shares" \
        "the machine's process ids" >>"$run/wine.log"
fi
started=$(date +%s)
status=0
stage="running the program"
"${isolated[@]}" "${fixed_layout[@]}" wine "${launcher[@]}" "${arguments[@]}" </dev/null \
    >>"$run/wine.log" 2>&1 &
wine_pid=$!
# CTest kills a runner at its timeout without a word; a little before it, the runner says itself
# where the program is stuck and stops it.
overran=0
watchdog_pid=
if [ -n "${ZOVEK_WINE_REPORT_AFTER:-}" ]; then
    trap 'overran=1' USR1
    (sleep "$ZOVEK_WINE_REPORT_AFTER" && kill -USR1 $$) </dev/null >/dev/null 2>&1 &
    watchdog_pid=$!
fi
wait "$wine_pid" || status=$?
if [ "$overran" = 1 ]; then
    if kill -0 "$wine_pid" 2>/dev/null; then
        report_overrun "$ZOVEK_WINE_REPORT_AFTER"
        exit 124
    fi
    # It ended as the watchdog went off: its own status.
    status=0
    wait "$wine_pid" || status=$?
elif [ -n "$watchdog_pid" ]; then
    pkill -P "$watchdog_pid" 2>/dev/null || true
    kill "$watchdog_pid" 2>/dev/null || true
fi
if [ -s "$run/exit-code" ]; then
    code=$(tr -d '\r\n' <"$run/exit-code")
    if [ "$status" -ne 0 ] && [ "$code" -eq 0 ]; then
        echo "wine-run.sh: wine's status was $status, the program's exit code 0" >>"$run/wine.log"
    fi
    # A non-zero exit code stays non-zero as a status.
    status=$((code == 0 ? 0 : (code % 256 == 0 ? 1 : code % 256)))
elif [ -n "${ZOVEK_WINE_EXIT_CODE:-}" ] && [ "$status" -ne 0 ]; then
    echo "wine-run.sh: wine ended with status $status after $(($(date +%s) - started)) s" \
        "without the program's exit code: wine or the launcher did not start it" >>"$run/wine.log"
fi
echo "$program exit=$status seconds=$(($(date +%s) - started))" >>"$record"
stage="ending the wine session (the program ended with $status)"
end_session
shown=1
cat "$run/wine.log"
[ ! -f "$run/qtest.log" ] || cat "$run/qtest.log"
exit $status
