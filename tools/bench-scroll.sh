#!/usr/bin/env bash
# The bytes tankplot writes to the terminal (xterm-256color, 80 x 25, UTF-8, in a pseudo
# terminal: python3) for keys in the viewer, on the sample campaign with the longest detailed
# report: the median of 30 presses of Down from the top, then PgDn, End and F2 each against a
# full repaint of the screen (the program's answer to a resize, as the terminal gets it).
# Usage: tools/bench-scroll.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target tankplot tankplot-report sample >/dev/null
tankplot=$(cd "$build" && pwd)/tankplot
report=$(cd "$build" && pwd)/tankplot-report
pty=$(pwd)/tools/lib/ptybench.py
command -v python3 >/dev/null || { echo "bench-scroll: python3 is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-scroll.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$build"/share/tankplot/sample/. "$work"/
mission="" longest=-1
for f in "$work"/SQUAD?.CAM; do
    lines=$("$report" --kind detailed "$f" | wc -l)
    if [ "$lines" -gt "$longest" ]; then longest=$lines mission=$(basename "$f"); fi
done
printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\n%s\r\n5\r\n' "$mission" >"$work/TANKPLOT.CFG"

steps=('wait:F2 for' rest)
for _ in $(seq 30); do steps+=(bytes:kcud1); done
steps+=(bytes:knp bytes:kend resize bytes:kf2)
python3 "$pty" "$work" "${steps[@]}" -- "$tankplot" /O >"$work/bytes"
downs=$(sed -n 2,31p "$work/bytes")  # line 1: the time to the report
read -r pgdn end repaint f2 < <(sed -n 32,35p "$work/bytes" | paste -sd' ')
median=$(echo "$downs" | sort -n | awk '{ v[NR] = $1 } END { print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "detailed report of $mission ($longest lines)"
echo "Down, 30 presses: $(echo "$downs" | paste -sd' ')"
echo "Down median: $median bytes (target at most 100)"
echo "PgDn $pgdn, End $end, F2 $f2 bytes; a full repaint $repaint bytes (target: none above it)"
