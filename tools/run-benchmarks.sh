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
programs=(bench_repaint bench_dialogrepaint bench_refresh bench_polish bench_marking bench_lifecycle
    bench_coldstart bench_icons)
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

# Instruction count of one run ("-" when the peer is not available here); a fourth argument is
# the device pixel ratio of the painting.
instructions() { # program size mode [ratio]
    local out="$profiles/$1-$2-$3${4:+-$4}.out" status=0
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
        "$build/bench/$1" "$2" "$3" 1 ${4:+"$4"} >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] || [ ! -f "$out" ]; then
        echo "-"
        return
    fi
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

# Median wall time in nanoseconds of repeats runs inside one process.
walltime() { # program size mode [ratio]
    "$build/bench/$1" "$2" "$3" "$repeats" ${4:+"$4"} 2>/dev/null \
        | awk '/^median_ns/ { print $2 }' || true
    [ "${PIPESTATUS[0]}" -eq 0 ] || echo "-"
}

# Median wall time in nanoseconds of one run in each of repeats processes, for work that is
# cold only once in a process.
processtime() { # program size mode
    local run times=()
    for ((run = 0; run < repeats; ++run)); do
        times+=("$("$build/bench/$1" "$2" "$3" 1 2>/dev/null | awk '/^median_ns/ { print $2 }')")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print NR ? v[int((NR + 1) / 2)] : "-" }'
}

# Share of a profile's instructions that the library itself executes, in per cent: the self cost
# of the program's own object (the library is linked in statically), without the benchmark's and
# the fake host's functions. Costs of call lines are inclusive and left out.
libraryshare() { # program size mode
    local out="$profiles/$1-$2-$3.out"
    [ -f "$out" ] || { echo "-"; return; }
    awk -v program="/$1" '
        function named(value, table,    id, rest) {
            if (match(value, /^\([0-9]+\)/)) {
                id = substr(value, 1, RLENGTH)
                rest = substr(value, RLENGTH + 2)
                if (rest != "")
                    table[id] = rest
                return table[id]
            }
            return value
        }
        /^ob=/ { object = named(substr($0, 4), objects); next }
        /^fn=/ { function_ = named(substr($0, 4), functions); next }
        /^cob=/ { named(substr($0, 5), objects); next }
        /^cfn=/ { named(substr($0, 5), functions); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ {
            if (skip) { skip = 0; next }
            total += $2
            mine = substr(object, length(object) - length(program) + 1) == program
            if (mine && function_ !~ /^(bench::|ZOVEKQtManager::testing::)/)
                own += $2
        }
        END { if (total > 0) printf "%.1f", 100 * own / total; else print "-" }
    ' "$out"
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

# The same full repaint and the one of a plug-in's typical 60-widget dialog at each device
# pixel ratio, fractional ones included, against Fusion.
for ratio in 1 1.25 1.5 1.75 2; do
    hi=$(instructions bench_repaint 4 host "$ratio")
    pi=$(instructions bench_repaint 4 fusion "$ratio")
    hw=$(walltime bench_repaint 4 host "$ratio")
    pw=$(walltime bench_repaint 4 fusion "$ratio")
    row "full repaint, 900x900 dialog of 13 kinds, ratio $ratio" "$(mega "$hi")" \
        "Fusion $(mega "$pi")" "$(ratio "$hi" "$pi")" \
        "$(millis "$hw") / $(millis "$pw") = $(ratio "$hw" "$pw")" "<= 0.5x Fusion"
    hi=$(instructions bench_dialogrepaint 60 host "$ratio")
    pi=$(instructions bench_dialogrepaint 60 fusion "$ratio")
    hw=$(walltime bench_dialogrepaint 60 host "$ratio")
    pw=$(walltime bench_dialogrepaint 60 fusion "$ratio")
    row "full repaint, 60-widget dialog, ratio $ratio" "$(mega "$hi")" \
        "Fusion $(mega "$pi")" "$(ratio "$hi" "$pi")" \
        "$(millis "$hw") / $(millis "$pw") = $(ratio "$hw" "$pw")" "<= 0.5x Fusion"
done

# The refresh sends the events and palettes of its three passes; no bare call does that work, so
# it is judged by the library's own share of it and by its growth.
measure_pair "light<->dark refresh, 10k widgets" bench_refresh 10000 host "setPalette" bare \
    "(no peer goal)"
host10k=$last_host_wall
bare10k=$last_peer_wall
hostIr10k=$last_host_ir
bareIr10k=$last_peer_ir
measure_pair "light<->dark refresh, 1k widgets" bench_refresh 1000 host "setPalette" bare \
    "(no peer goal)"
host1k=$last_host_wall
bare1k=$last_peer_wall
row "refresh wall time growth 1k -> 10k" "grows $(ratio "$host10k" "$host1k")" \
    "bare grows $(ratio "$bare10k" "$bare1k")" "" "" "linear: <= 11x"
# Instructions tell the work done from the memory traffic that wall time adds on large trees.
row "refresh instruction growth 1k -> 10k" "grows $(ratio "$hostIr10k" "$last_host_ir")" \
    "bare grows $(ratio "$bareIr10k" "$last_peer_ir")" "" "" "linear: <= 11x"
row "refresh, the library's own share of its instructions" \
    "10k: $(libraryshare bench_refresh 10000 host) %" "" "1k: $(libraryshare bench_refresh 1000 host) %" \
    "" "< 10 %"
measure_pair "polish + show + first paint, 1,000 widgets" bench_polish 1000 host "Fusion" fusion \
    "<= 1.5x"
# The marking measured with all the library's work, in both orders a plug-in may take.
measure_pair "marked after building + show + first paint, 1,000 widgets" bench_marking 1000 \
    host-after "Fusion ensurePolished" fusion-after "<= 1.5x"
measure_pair "marked before building + build + show + first paint, 1,000 widgets" bench_marking \
    1000 host-before "Fusion" fusion-before "<= 1.5x"
measure_pair "the marking alone, 1,000 built widgets" bench_marking 1000 host-mark \
    "Fusion ensurePolished" fusion-mark ""
measure_pair "create + teardown of the application, 10 times" bench_lifecycle 10 host \
    "bare QApplication" bare "<= 1.3x"
hi=$(instructions bench_coldstart 60 host)
pi=$(instructions bench_coldstart 60 fusion)
hw=$(processtime bench_coldstart 60 host)
pw=$(processtime bench_coldstart 60 fusion)
row "cold start to the first painted 60-widget dialog" "$(mega "$hi")" \
    "bare QApplication + Fusion $(mega "$pi")" "$(ratio "$hi" "$pi")" \
    "$(millis "$hw") / $(millis "$pw") = $(ratio "$hw" "$pw")" "<= 1.1x"
# The same first dialog at the scales between whole ratios, where the first paint makes the
# shapes' pieces per device pixel; the goal is the one at 100 %.
for ratio in 1.25 1.5 1.75; do
    hi=$(instructions bench_coldstart 60 host "$ratio")
    pi=$(instructions bench_coldstart 60 fusion "$ratio")
    row "cold start to the first painted 60-widget dialog, ratio $ratio" "$(mega "$hi")" \
        "bare QApplication + Fusion $(mega "$pi")" "$(ratio "$hi" "$pi")" "" "(the 100 % row's)"
done
measure_pair "GetBuiltinIcon, all ids, warm, 10 rounds" bench_icons 10 host \
    "QPixmap::loadFromData" png "<= 0.3x"
measure_pair "GetBuiltinPixmap, all ids, warm, 10 rounds" bench_icons 10 pixmap \
    "QPixmap::loadFromData" png "<= 0.3x"

echo "| work | host look (Ir) | peer (Ir) | ratio | wall median host / peer | goal |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
