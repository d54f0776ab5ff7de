#!/usr/bin/env bash
# Runs the benchmark programs of bench/ under callgrind (instruction counts of the measured work
# only) and natively (median wall time of several runs), and prints the table of the host look
# against its bare-Qt peers.
#   tools/run-benchmarks.sh [BUILD_DIR]     (default build/release, built if needed)
# REPEATS sets the runs per wall-time median (default 7). PROFILE_DIR keeps every callgrind output
# there (PROGRAM-SIZE-MODE.out) for callgrind_annotate --inclusive=yes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
repeats=${REPEATS:-7}
programs=(bench_repaint bench_refresh bench_polish bench_lifecycle bench_icons)
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j 6 --target "${programs[@]}" >/dev/null
command -v valgrind >/dev/null || { echo "valgrind is needed (tools/setup-debian.sh)" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profiles=${PROFILE_DIR:-$work}
mkdir -p "$profiles"

# Instruction count of one run ("-" when the peer is not available here).
instructions() { # program size mode
    local out="$profiles/$1-$2-$3.out" status=0
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
        "$build/bench/$1" "$2" "$3" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] || [ ! -f "$out" ]; then
        echo "-"
        return
    fi
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

# Median wall time in nanoseconds of repeats runs inside one process.
walltime() { # program size mode
    "$build/bench/$1" "$2" "$3" "$repeats" 2>/dev/null | awk '/^median_ns/ { print $2 }' || true
    [ "${PIPESTATUS[0]}" -eq 0 ] || echo "-"
}

mega() { [ "$1" = "-" ] && echo "-" || awk -v v="$1" 'BEGIN { printf "%.2f M", v / 1e6 }'; }
millis() { [ -z "$1" ] || [ "$1" = "-" ] && echo "-" || awk -v v="$1" 'BEGIN { printf "%.2f ms", v / 1e6 }'; }
ratio() {
    { [ "$1" = "-" ] || [ "$2" = "-" ] || [ -z "$1" ] || [ -z "$2" ]; } && echo "-" \
        || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'
}

rows=()
row() { rows+=("$(printf '| %s | %s | %s | %s | %s | %s |' "$@")"); }

# work, size, host mode, peer label, peer mode, goal
measure_pair() {
    local label=$1 program=$2 size=$3 host=$4 peerLabel=$5 peer=$6 goal=$7
    local hi pi hw pw
    hi=$(instructions "$program" "$size" "$host")
    pi=$(instructions "$program" "$size" "$peer")
    hw=$(walltime "$program" "$size" "$host")
    pw=$(walltime "$program" "$size" "$peer")
    row "$label" "$(mega "$hi")" "$peerLabel $(mega "$pi")" "$(ratio "$hi" "$pi")" \
        "$(millis "$hw") / $(millis "$pw") = $(ratio "$hw" "$pw")" "$goal"
    eval "last_host_wall=$hw; last_peer_wall=$pw; last_host_ir=$hi; last_peer_ir=$pi"
}

echo "Running benchmarks from $build (callgrind, then $repeats timed runs each)..." >&2

# Painting: the host look against every bare peer available here.
hostPaint=$(instructions bench_repaint 4 host)
others=""
for peer in fusion windows common breeze blank; do
    eval "paint_$peer=\$(instructions bench_repaint 4 $peer)"
done
# "blank" paints nothing: what Qt's widget painting costs before any style draws (the floor).
others="Windows $(mega "$paint_windows"), QCommonStyle $(mega "$paint_common"), Breeze $(mega "$paint_breeze"), a style painting nothing $(mega "$paint_blank") = $(ratio "$paint_blank" "$paint_fusion")"
hw=$(walltime bench_repaint 4 host)
fw=$(walltime bench_repaint 4 fusion)
row "full repaint, 900x900 dialog, 4 x 13 widget kinds" "$(mega "$hostPaint")" \
    "Fusion $(mega "$paint_fusion") ($others)" "$(ratio "$hostPaint" "$paint_fusion")" \
    "$(millis "$hw") / $(millis "$fw") = $(ratio "$hw" "$fw")" "<= 0.6x Fusion"

measure_pair "light<->dark refresh, 10k widgets" bench_refresh 10000 host "setPalette" bare "<= 1.5x"
host10k=$last_host_wall
bare10k=$last_peer_wall
hostIr10k=$last_host_ir
bareIr10k=$last_peer_ir
measure_pair "light<->dark refresh, 1k widgets" bench_refresh 1000 host "setPalette" bare "<= 1.5x"
host1k=$last_host_wall
bare1k=$last_peer_wall
row "refresh wall time growth 1k -> 10k" "grows $(ratio "$host10k" "$host1k")" \
    "bare grows $(ratio "$bare10k" "$bare1k")" "" "" "linear: <= 11x"
# Instructions tell the work done from the memory traffic that wall time adds on large trees.
row "refresh instruction growth 1k -> 10k" "grows $(ratio "$hostIr10k" "$last_host_ir")" \
    "bare grows $(ratio "$bareIr10k" "$last_peer_ir")" "" "" "(10x the widgets)"
measure_pair "polish + show + first paint, 1,000 widgets" bench_polish 1000 host "Fusion" fusion \
    "<= 1.5x"
measure_pair "create + teardown of the application, 10 times" bench_lifecycle 10 host \
    "bare QApplication" bare "<= 1.3x"
measure_pair "GetBuiltinIcon, all ids, warm, 10 rounds" bench_icons 10 host \
    "QPixmap::loadFromData" png "<= 0.3x"

echo "| work | host look (Ir) | peer (Ir) | ratio | wall median host / peer | goal |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
