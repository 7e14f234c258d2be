#!/usr/bin/env bash
# A game directory that also holds N other files (100,000 by default) against the sample game
# directory alone, in a pseudo terminal of 80 x 25 (python3): the start to the remembered
# campaign's report against the same start in the sample directory plus one `ls -f` of the big
# directory, with the directory still and right after a change; Analysis, Campaign to the
# campaign list, and Analysis, Red Flag to its choice form and on to the squad list, each
# against one `ls -f`; F2 (a report written and shown) in both. Medians of REPS runs (default 9), the two directories taken in turn.
# Usage: tools/bench-bigdir.sh [BUILD-DIR] [N] [REPS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-100000}
reps=${3:-9}
cmake --build "$build" --target tankplot sample >/dev/null
tankplot=$(cd "$build" && pwd)/tankplot
pty=$(pwd)/tools/lib/ptybench.py
command -v python3 >/dev/null || { echo "bench-bigdir: python3 is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-bigdir.XXXXXX")
trap 'rm -rf "$work"' EXIT
for d in small big; do
    cp -r "$build"/share/tankplot/sample "$work/$d"
    # Remembers SQUAD1.CAM, detailed report.
    printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n5\r\n' >"$work/$d/TANKPLOT.CFG"
done
(cd "$work/big" && seq -f 'f%06g.dat' 1 "$count" | xargs touch)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ls_once() {
    local start end
    start=$(date +%s%N)
    ls "$@" >/dev/null
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", (b - a) / 1e9 }'
}
# Each start finds no work file, as after a run that ended (the runs here end with SIGKILL, which
# leaves it): in a directory still for a minute, and right after the game rewrote a mission
# (the start after Run Falcon).
still() { rm -f "$1/workyeah.tmp"; touch -d '1 minute ago' "$1"; }
changed() { rm -f "$1/workyeah.tmp"; cp "$1/SQUAD1.CAM" "$1/.SQUAD1.new" && mv "$1/.SQUAD1.new" "$1/SQUAD1.CAM"; }
# The texts waited for are the last ones each screen draws (its info line).
menu='wait:Tankplot 2.0: File Operations' item='wait:Analyze a current Campaign'
: >"$work/times"
for ((i = 0; i < reps; i++)); do
    for d in small big; do
        # start to the report, then F2 to the timing report
        still "$work/$d"
        python3 "$pty" "$work/$d" 'wait:F2 for' key:kf2 'wait:Summary Fuel' -- "$tankplot" /O |
            paste -sd' ' | sed "s/^/$d start /" >>"$work/times"
        changed "$work/$d"
        python3 "$pty" "$work/$d" 'wait:F2 for' -- "$tankplot" /O | sed "s/^/$d fresh /" >>"$work/times"
        python3 "$pty" "$work/$d" "$menu" key:a "$item" key:c 'wait:fighting in Korea.' -- \
            "$tankplot" /O /S | paste -sd' ' | sed "s/^/$d campaign /" >>"$work/times"
        python3 "$pty" "$work/$d" "$menu" key:a "$item" key:r 'wait:ESCAPE key to exit.' \
            key:enter 'wait:assigned to Korea.' -- "$tankplot" /O /S | paste -sd' ' | sed "s/^/$d redflag /" >>"$work/times"
    done
    echo "lsf $(ls_once -f "$work/big")" >>"$work/times"
    echo "ls $(ls_once "$work/big")" >>"$work/times"
done
pick() { awk -v d="$1" -v w="$2" -v f="$3" '$1 == d && $2 == w { print $f }' "$work/times" | median; }
lsf=$(awk '$1 == "lsf" { print $2 }' "$work/times" | median)
lss=$(awk '$1 == "ls" { print $2 }' "$work/times" | median)
s_start=$(pick small start 3) b_start=$(pick big start 3)
s_fresh=$(pick small fresh 3) b_fresh=$(pick big fresh 3)
s_f2=$(pick small start 4) b_f2=$(pick big start 4)
s_camp=$(pick small campaign 5) b_camp=$(pick big campaign 5)
s_form=$(pick small redflag 5) b_form=$(pick big redflag 5)
s_squad=$(pick small redflag 6) b_squad=$(pick big redflag 6)
awk -v n="$count" -v r="$reps" -v lsf="$lsf" -v lss="$lss" -v ss="$s_start" -v bs="$b_start" \
    -v sf="$s_f2" -v bf="$b_f2" -v sc="$s_camp" -v bc="$b_camp" -v so="$s_form" -v bo="$b_form" \
    -v sq="$s_squad" -v bq="$b_squad" -v sx="$s_fresh" -v bx="$b_fresh" 'BEGIN {
    ms = 1000
    printf "%d other files, medians of %d runs (ms): ls -f %.1f, ls %.1f\n", n, r, lsf * ms, lss * ms
    printf "start to the report:  sample %.1f, big %.1f; ratio big / (sample + ls -f) %.2f (target at most 1.1)\n", ss * ms, bs * ms, bs / (ss + lsf)
    printf "the same, right after a change: sample %.1f, big %.1f; ratio %.2f (target at most 1.1)\n", sx * ms, bx * ms, bx / (sx + lsf)
    printf "campaign list:        sample %.1f, big %.1f; ratio big / ls -f %.2f (target at most 1.5)\n", sc * ms, bc * ms, bc / lsf
    printf "Red Flag choice form: sample %.1f, big %.1f; ratio big / ls -f %.2f (target at most 1.5)\n", so * ms, bo * ms, bo / lsf
    printf "Red Flag squad list:  sample %.1f, big %.1f; ratio big / ls -f %.2f (target at most 1.5)\n", sq * ms, bq * ms, bq / lsf
    printf "F2 to the next report: sample %.1f, big %.1f; ratio big / sample %.2f\n", sf * ms, bf * ms, bf / sf
}'
