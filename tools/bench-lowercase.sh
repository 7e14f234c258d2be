#!/usr/bin/env bash
# One `tankplot-report --json` call on N campaigns named in lower case (sq0001.cam,
# sq0001.squ, sqdnames.str) against the same call on the same archive named in upper case:
# the wall times and their ratio, and whether the two outputs are the same.
# Usage: tools/bench-lowercase.sh [BUILD-DIR] [N]   (N from 1 to 9999, default 4000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-4000}
[ "$count" -ge 1 ] && [ "$count" -le 9999 ] || { echo "bench-lowercase: 1 to 9999 files" >&2; exit 2; }
cmake --build "$build" --target tankplot-report sample >/dev/null
report=$(cd "$build" && pwd)/tankplot-report
sample="$build/share/tankplot/sample"  # as the build wrote it
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-lowercase.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/upper" "$work/lower"
cp "$sample/SQDNAMES.STR" "$work/upper/SQDNAMES.STR"
cp "$sample/SQDNAMES.STR" "$work/lower/sqdnames.str"
for i in $(seq 1 "$count"); do
    name=$(printf 'SQ%04d' "$i") low=$(printf 'sq%04d' "$i")
    cp "$sample/SQUAD1.CAM" "$work/upper/$name.CAM"
    cp "$sample/SQUAD1.SQU" "$work/upper/$name.SQU"
    cp "$sample/SQUAD1.CAM" "$work/lower/$low.cam"
    cp "$sample/SQUAD1.SQU" "$work/lower/$low.squ"
done

now() { date +%s%N; }
run() {  # seconds of one run of --json on the campaigns of a directory; output to $2
    local start end
    start=$(now)
    (cd "$1" && "$report" --json ./*.[Cc][Aa][Mm] >"$2")
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}
cat "$work"/upper/* "$work"/lower/* >/dev/null  # the files in the page cache for both
upper=$(run "$work/upper" "$work/upper.json")
lower=$(run "$work/lower" "$work/lower.json")
upper2=$(run "$work/upper" "$work/upper.json")
lower2=$(run "$work/lower" "$work/lower.json")
same=no
cmp -s "$work/upper.json" "$work/lower.json" && same=yes
awk -v u="$upper" -v l="$lower" -v u2="$upper2" -v l2="$lower2" -v n="$count" -v s="$same" 'BEGIN {
    if (u2 < u) u = u2; if (l2 < l) l = l2
    printf "%d campaigns: --json in upper case %.3f s, in lower case %.3f s (best of two)\n", n, u, l
    printf "ratio lower / upper: %.2f (target at most 1.2); the same output: %s\n", l / u, s }'
