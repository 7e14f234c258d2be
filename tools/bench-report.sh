#!/usr/bin/env bash
# tankplot-report against cat: on the sample mission with the longest detailed report, the
# wall time of `tankplot-report --kind detailed` over that of `cat` of its own output (both
# run REPS times, default 500), and tankplot-report's peak resident memory.
# Usage: tools/bench-report.sh [BUILD-DIR] [REPS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${2:-500}
cmake --build "$build" --target tankplot-report sample >/dev/null
report=$(cd "$build" && pwd)/tankplot-report
[ -x /usr/bin/time ] || { echo "bench-report: /usr/bin/time is needed (Debian package: time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sample as the build wrote it, never the one the run command played in.
cp -r "$build"/share/tankplot/sample/. "$work"/

mission="" longest=-1
for f in "$work"/*.CAM "$work"/*.FLA "$work"/*.?FM; do
    [ -f "$f" ] || continue
    size=$("$report" --kind detailed "$f" 2>/dev/null | wc -c) || continue
    if [ "$size" -gt "$longest" ]; then longest=$size mission=$f; fi
done
[ -n "$mission" ] || { echo "bench-report: no sample mission found in $build/share/tankplot/sample" >&2; exit 1; }
"$report" --kind detailed "$mission" >"$work/out.txt"

now() { date +%s%N; }
run_report() { for ((i = 0; i < reps; i++)); do "$report" --kind detailed "$mission" >/dev/null; done; }
run_cat() { for ((i = 0; i < reps; i++)); do cat "$work/out.txt" >/dev/null; done; }
run_cat  # warm the caches once
t0=$(now); run_report; t1=$(now); run_cat; t2=$(now)
report_ns=$((t1 - t0)) cat_ns=$((t2 - t1))
peak_kib=$(/usr/bin/time -f %M "$report" --kind detailed "$mission" 2>&1 >/dev/null | tail -1)

echo "mission: $(basename "$mission") ($longest bytes of detailed report), $reps runs each"
awk -v r="$report_ns" -v c="$cat_ns" -v n="$reps" -v k="$peak_kib" 'BEGIN {
    printf "tankplot-report: %.3f ms a run\ncat:             %.3f ms a run\n", r / n / 1e6, c / n / 1e6
    printf "wall-time ratio: %.2f (target at most 1.5)\n", r / c
    printf "peak resident:   %.2f MiB (target at most 3 MiB)\n", k / 1024
}'
