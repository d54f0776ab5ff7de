#!/usr/bin/env bash
# Runs the Windows suite of a built Windows tree again and again, with the CI's parallelism
# (ctest -j "$(nproc)"), to show that its result does not depend on the run. Prints the passed,
# failed and timed-out tests of each run and the totals; exits non-zero when a run had a failure
# or a timeout. Each run's CTest output is kept in BUILD/soak/run-N.log.
#
#   tools/soak-windows-suite.sh [--runs N] [--load JOBS] [--fresh-prefix] [--build DIR]
#
#   --runs N        how many runs (default 20)
#   --load JOBS     JOBS busy loops beside each run, for a loaded machine; they end with the run
#   --fresh-prefix  deletes the build's wine prefix before each run, as on a new machine
#   --build DIR     the Windows build (default build/windows, made by tools/run-tests.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=20
load=0
fresh=0
build=build/windows
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --load) load=$2; shift 2 ;;
        --fresh-prefix) fresh=1; shift ;;
        --build) build=$2; shift 2 ;;
        *) sed -n '2,12s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
    esac
done
[ -f "$build/CTestTestfile.cmake" ] || { echo "error: $build is not a built tree" >&2; exit 2; }
build=$(cd "$build" && pwd)
jobs=$(nproc)
# A bound on every busy loop, should this script be killed before it ends them.
load_limit_seconds=1800

load_pids=()
start_load() {
    local i
    for ((i = 0; i < load; i++)); do
        timeout "$load_limit_seconds" bash -c 'while :; do :; done' &
        load_pids+=($!)
    done
}
stop_load() {
    [ ${#load_pids[@]} -gt 0 ] || return 0
    kill "${load_pids[@]}" 2>/dev/null || true
    wait "${load_pids[@]}" 2>/dev/null || true
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

count() { grep -cE "$1" "$2" || true; }

mkdir -p "$build/soak"
echo "Windows suite in $build: $runs runs, ctest -j $jobs, $load busy loops beside," \
    "$([ $fresh = 1 ] && echo "a new wine prefix each run" || echo "the build's wine prefix")"
total_passed=0 total_failed=0 total_timeouts=0 bad_runs=0
for ((run = 1; run <= runs; run++)); do
    log=$build/soak/run-$run.log
    [ $fresh = 0 ] || rm -rf "$build/wineprefix"
    start_load
    started=$(date +%s)
    (cd "$build" && ctest -j "$jobs" --output-on-failure) >"$log" 2>&1 || true
    seconds=$(($(date +%s) - started))
    stop_load
    passed=$(count 'Test +#[0-9]+: .* Passed' "$log")
    timeouts=$(count 'Test +#[0-9]+: .*\*\*\*Timeout' "$log")
    failed=$(($(count 'Test +#[0-9]+: .*\*\*\*' "$log") - timeouts))
    ran=$(cat "$build/wineprefix-ran.log" 2>/dev/null | wc -l)
    echo "run $run/$runs: $passed passed, $failed failed, $timeouts timed out;" \
        "$ran ran under wine; $seconds s"
    if [ $((failed + timeouts)) -gt 0 ]; then
        bad_runs=$((bad_runs + 1))
        grep -E 'Test +#[0-9]+: .*\*\*\*' "$log" | sed 's/^/    /'
    fi
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
    total_timeouts=$((total_timeouts + timeouts))
done
echo "total: $runs runs, $bad_runs with a failure or timeout; $total_passed passed," \
    "$total_failed failed, $total_timeouts timed out"
[ $bad_runs -eq 0 ]
