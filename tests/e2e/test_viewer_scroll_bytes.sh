#!/usr/bin/env bash
# The bytes one Down writes in the detailed report, in a pseudo terminal that is an xterm of
# 80 x 25 in a UTF-8 locale: over 30 presses from the top, the median is at most 101 bytes (the
# scroll region, the row that comes in and the scroll bar's repair: 47 bytes and the row's text,
# 54 bytes for the median rows of this report) and no press writes more than the full repaint
# of the screen does.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 0; }
pty="$(dirname "$0")/../../tools/lib/ptybench.py"
work="$(mktemp -d "${TMPDIR:-/tmp}/tp_e2e_scroll_bytes_XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$build"/share/tankplot/sample/. "$work"/
printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n5\r\n' >"$work/TANKPLOT.CFG"
steps=('wait:F2 for' rest)
for _ in $(seq 30); do steps+=(bytes:kcud1); done
steps+=(resize)
python3 "$pty" "$work" "${steps[@]}" -- "$tankplot" /O >"$work/bytes"
downs=$(sed -n 2,31p "$work/bytes")
repaint=$(sed -n 32p "$work/bytes")
median=$(echo "$downs" | sort -n | awk '{ v[NR] = $1 } END { print (v[15] + v[16]) / 2 }')
echo "Down, 30 presses: $(echo "$downs" | paste -sd' '); median $median; a repaint $repaint"
awk -v m="$median" 'BEGIN { exit !(m <= 101) }' || { echo "FAIL: the median Down writes $median bytes, more than 101"; exit 1; }
[ "$repaint" -gt 1000 ] || { echo "FAIL: the repaint wrote only $repaint bytes"; exit 1; }
for d in $downs; do
    [ "$d" -gt 0 ] || { echo "FAIL: a Down wrote nothing"; exit 1; }
    [ "$d" -le "$repaint" ] || { echo "FAIL: a Down wrote $d bytes, more than a repaint ($repaint)"; exit 1; }
done
echo "PASS"
