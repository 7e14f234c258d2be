#!/usr/bin/env bash
# The briefing PDF against the least cairo and pango need for the same pages of text: the wall
# time of `tankplot-report --pdf` on SQUAD1.CAM of the sample (the fastest of REPS runs, default
# 20) and of 100 different missions in one call (of REPS / 4 runs, at least 2), each over that of
# bench-briefing-minimal making once more the drawing calls the report made on its pages (its
# texts, rectangles, lines, arcs and paths, logged by bench-briefing-log.so preloaded); and the
# same ratios in processor time, which a busy machine disturbs less.
# Further build directories (of an older tree, say) are measured in the same run, each against
# its own pages.
# Usage: tools/bench-briefing.sh [BUILD-DIR [OTHER-BUILD-DIR...]] [--reps N]
set -euo pipefail
cd "$(dirname "$0")/.."
reps=20 builds=()
while [ $# -gt 0 ]; do
    case $1 in
        --reps) reps=$2; shift 2 ;;
        *) builds+=("$(cd "$1" && pwd)"); shift ;;
    esac
done
[ ${#builds[@]} -gt 0 ] || builds=("$(pwd)/build")
cmake --build "${builds[0]}" --target tankplot-report tankplot-briefing bench-briefing-minimal bench-briefing-log tp-gamefile sample >/dev/null
minimal=${builds[0]}/tools/bench-briefing-minimal
logger=${builds[0]}/tools/bench-briefing-log.so
command -v pdfinfo >/dev/null || { echo "bench-briefing: pdfinfo is needed (Debian package: poppler-utils)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "${builds[0]}"/share/tankplot/sample/. "$work"/
mission=$work/SQUAD1.CAM
# 100 different Red Flag missions (routes, speeds, altitudes and loads varying with k), so that
# the call draws 100 missions' own figures rather than one mission's a hundred times.
many=()
for ((k = 1; k <= 100; k++)); do
    {
        echo "squad-mission M$k.FLA"
        for ((f = 1; f <= 1 + k % 4; f++)); do
            echo "flight 3 3 $(( k % 3 ? 3 : 7 ))"
            echo "wp $((1000 + 37 * k)) $((2000 + 23 * f)) 0 0 9"
            for ((w = 1; w <= 2 + (k + f) % 6; w++)); do
                echo "wp $(( (1000 + 977 * w * f + 131 * k) % 30000 )) $(( (2000 + 1511 * w + 97 * k * f) % 30000 )) $(( (w * 37 + k) % 300 )) $(( 350 + (k * w) % 250 )) $(( (k + w) % 13 ))"
            done
            echo "wp $((1000 + 37 * k)) $((2000 + 23 * f)) 0 350 5"
        done
        echo "loadout 2=$(( k % 5 )) 21=$(( k % 2 )) *$(( 3 * (1 + k % 4) ))"
        echo
    } >>"$work/many.txt.in"
    many+=("$work/M$k.FLA")
done
"${builds[0]}"/tools/tp-gamefile -o "$work" "$work/many.txt.in" >/dev/null
long=$(( reps / 4 > 2 ? reps / 4 : 2 ))

now() { date +%s%N; }
# Microseconds of processor time the shell's children have used so far (user and system), into
# $used.
cpu() {
    local line
    times >"$work/times"  # in this shell: a subshell would count its own children only
    line=$(tail -1 "$work/times")
    awk -v l="$line" 'BEGIN {
        n = split(l, t, " ")
        for (i = 1; i <= n; i++) { split(t[i], ms, /[ms]/); sum += ms[1] * 60 + ms[2] }
        printf "%d\n", sum * 1e6
    }' >"$work/used"
    read -r used <"$work/used"
}
# The fastest of n runs of each of two commands, run in turn so that both see the same load
# of a shared machine, in wall time and in processor time (microseconds):
# "WALL-A WALL-B CPU-A CPU-B". Commands are passed as strings to eval.
race() {
    local n=$1 a=$2 b=$3 wa=0 wb=0 ca=0 cb=0 t0 t1 t2 c0 c1 c2
    for ((i = 0; i < n; i++)); do
        cpu; c0=$used; t0=$(now); eval "$a" >/dev/null; t1=$(now); cpu; c1=$used
        eval "$b" >/dev/null; t2=$(now); cpu; c2=$used
        if [ $wa -eq 0 ] || [ $(((t1 - t0) / 1000)) -lt $wa ]; then wa=$(((t1 - t0) / 1000)); fi
        if [ $wb -eq 0 ] || [ $(((t2 - t1) / 1000)) -lt $wb ]; then wb=$(((t2 - t1) / 1000)); fi
        if [ $ca -eq 0 ] || [ $((c1 - c0)) -lt $ca ]; then ca=$((c1 - c0)); fi
        if [ $cb -eq 0 ] || [ $((c2 - c1)) -lt $cb ]; then cb=$((c2 - c1)); fi
    done
    echo "$wa $wb $ca $cb"
}
# The drawing calls of the briefing's pages, into the file named first; prints their count.
pages() {
    local log=$1; shift
    BENCH_BRIEFING_LOG=$log LD_PRELOAD=$logger "$@" >"$work/p.pdf" && pdfinfo "$work/p.pdf" | awk '/^Pages:/ { print $2 }'
}
floor() { "$minimal" <"$1"; }

"${builds[0]}"/tankplot-report --pdf "$mission" >/dev/null  # warm the caches once
for b in "${builds[@]}"; do
    report=$b/tankplot-report
    one_pages=$(pages "$work/one.log" "$report" --pdf "$mission")
    many_pages=$(pages "$work/many.log" "$report" --pdf "${many[@]}")
    read -r one floor_one cpu_one cpu_floor_one < <(race "$reps" '"$report" --pdf "$mission"' 'floor "$work/one.log"')
    read -r more floor_many cpu_more cpu_floor_many < <(race "$long" '"$report" --pdf "${many[@]}"' 'floor "$work/many.log"')
    awk -v b="$b" -v o="$one" -v m="$more" -v fo="$floor_one" -v fm="$floor_many" -v po="$one_pages" -v pm="$many_pages" \
        -v co="$cpu_one" -v cm="$cpu_more" -v cfo="$cpu_floor_one" -v cfm="$cpu_floor_many" 'BEGIN {
        printf "%s\n", b
        printf "  one mission:  %4d pages %8.1f ms, minimal %8.1f ms: %.2f x (target at most 1.25); processor time %.2f x\n", po, o / 1e3, fo / 1e3, o / fo, co / cfo
        printf "  100 missions: %4d pages %8.1f ms, minimal %8.1f ms: %.2f x (target at most 1.05); processor time %.2f x\n", pm, m / 1e3, fm / 1e3, m / fm, cm / cfm
    }'
done
