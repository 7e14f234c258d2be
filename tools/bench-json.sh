#!/usr/bin/env bash
# One `tankplot-report --json` call on N copies of a campaign file (1000 by default) against
# `cat` of the same files: the wall times (best of three) and their ratio.
# Usage: tools/bench-json.sh [BUILD-DIR] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000}
cmake --build "$build" --target tankplot-report sample >/dev/null
report=$(cd "$build" && pwd)/tankplot-report
sample="$build/share/tankplot/sample"  # as the build wrote it
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$sample/SQDNAMES.STR" "$dir/"
# Six characters before the dot, so that each campaign finds its own squad file.
[ "$count" -ge 1 ] && [ "$count" -le 9999 ] || { echo "bench-json: 1 to 9999 files" >&2; exit 2; }
for i in $(seq 1 "$count"); do
    name=$(printf 'SQ%04d' "$i")
    cp "$sample/SQUAD1.CAM" "$dir/$name.CAM"
    cp "$sample/SQUAD1.SQU" "$dir/$name.SQU"
done
files=("$dir"/SQ*.CAM)

now() { date +%s.%N; }
best() {  # the best of three runs, in seconds
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(now)
        "$@" >/dev/null
        end=$(now)
        best=$(awk -v a="$start" -v b="$end" -v m="$best" 'BEGIN { t = b - a; print (m == "" || t < m) ? t : m }')
    done
    echo "$best"
}
cat "${files[@]}" >/dev/null  # the files in the page cache for both
json=$(best "$report" --json "${files[@]}")
plain=$(best cat "${files[@]}")
lines=$("$report" --json "${files[@]}" | wc -l)
[ "$lines" -eq "${#files[@]}" ] || { echo "bench-json: $lines documents for ${#files[@]} files" >&2; exit 1; }
awk -v j="$json" -v c="$plain" -v n="${#files[@]}" 'BEGIN {
    printf "%d campaign files: --json %.3f s, cat %.3f s, ratio %.2f\n", n, j, c, j / c }'
