#!/usr/bin/env bash
# The TUI's start and end against a minimal ncurses program (tools/bench-start-minimal.c,
# compiled here) in a pseudo terminal of 80 x 25 in a UTF-8 locale (python3): the time from the
# start until the first screen is shown (tankplot: its menu bar's info line, in the sample game
# directory), and until the program has ended after the keys that end it (tankplot: File, Exit;
# the floor: any key). Medians of REPS runs (default 21), the two taken in turn.
# Usage: tools/bench-start.sh [BUILD-DIR] [REPS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${2:-21}
cmake --build "$build" --target tankplot sample >/dev/null
tankplot=$(cd "$build" && pwd)/tankplot
pty=$(pwd)/tools/lib/ptybench.py
command -v python3 >/dev/null || { echo "bench-start: python3 is needed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" tools/bench-start-minimal.c $(pkg-config --cflags --libs ncursesw 2>/dev/null || echo -lncursesw)
cp -r "$build"/share/tankplot/sample "$work/game"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/times"
# The first run writes TANKPLOT.CFG; the later ones find it as they would leave it.
rm -f "$work/game/TANKPLOT.CFG"
for ((i = 0; i < reps; i++)); do
    rm -f "$work/game/workyeah.tmp"
    python3 "$pty" "$work/game" 'wait:Tankplot 2.0: File Operations' send:f send:x exit -- "$tankplot" /O |
        paste -sd' ' | sed 's/^/tankplot /' >>"$work/times"
    python3 "$pty" "$work" 'wait:READY' send:x exit -- "$work/floor" | paste -sd' ' | sed 's/^/floor /' >>"$work/times"
done
pick() { awk -v w="$1" -v f="$2" '$1 == w { print $f }' "$work/times" | median; }
t_start=$(pick tankplot 2) t_all=$(pick tankplot 3) f_start=$(pick floor 2) f_all=$(pick floor 3)
awk -v ts="$t_start" -v ta="$t_all" -v fs="$f_start" -v fa="$f_all" -v r="$reps" 'BEGIN {
    printf "medians of %d runs (ms): tankplot start %.1f, start and exit %.1f; minimal ncurses %.1f, %.1f\n", r, ts * 1000, ta * 1000, fs * 1000, fa * 1000
    printf "start: ratio %.2f (target at most 1.2); start and exit: ratio %.2f (target at most 1.5)\n", ts / fs, ta / fa }'
