#!/usr/bin/env bash
# What tankplot does while nobody types: the detailed report of the remembered campaign shown
# and followed (the viewer rebuilds it when the game rewrites its files), in a pseudo terminal of
# 80 x 25 (python3); for SECONDS (default 10) the wake-ups a second (voluntary context switches
# of the process) and the bytes written to the terminal. Linux only (/proc).
# Usage: tools/bench-idle.sh [BUILD-DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
cmake --build "$build" --target tankplot sample >/dev/null
tankplot=$(cd "$build" && pwd)/tankplot
pty=$(pwd)/tools/lib/ptybench.py
command -v python3 >/dev/null || { echo "bench-idle: python3 is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-idle.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$build"/share/tankplot/sample/. "$work"/
printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n5\r\n' >"$work/TANKPLOT.CFG"
read -r wakeups bytes < <(python3 "$pty" "$work" 'wait:F2 for' "idle:$seconds" -- "$tankplot" /O | sed -n 2p)
echo "idle in the followed report for $seconds s: $wakeups wake-ups a second (target at most 1), $bytes bytes written (target 0)"
