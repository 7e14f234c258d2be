#!/usr/bin/env bash
# Manual Flight Entry in the real terminal: the form with its box characters, typing a leg
# distance, the fuel of the leg, Esc writing the work file, Esc on the bar coming back to the
# same fields, and File Exit ending the program.
set -euo pipefail
tankplot="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
. "$here/lib.sh"
work="$(mktemp -d /tmp/tp_e2e_manual_XXXXXX)"
cleanup() {
    tp_kill
    rm -rf "$work"
}
trap cleanup EXIT

expect_row() {
    local got
    got="$(tp_row "$1")"
    [ "$got" = "$2" ] || tp_fail "row $1: expected [$2], got [$got]"
}
keys() { tp_keys "$@"; sleep 0.3; }

tp_start -d "$work" "$tankplot" /O /S
tp_wait "File  Analysis" || tp_fail "no menu bar"
keys Right Enter      # the Analysis menu
tp_wait "Manual Flight Entry" || tp_fail "no Analysis menu"
keys m
tp_wait "Manual Mission Entry" || tp_fail "no calculator window"
expect_row 6 "│                                    ┌──────────┬────────────────┬────────────┐│"
expect_row 9 "│WAYPOINT 1  8000   450              │          │                │            ││"  # where they stand once computed
expect_row 17 "│                                    └──────────┴────────────────┴────────────┘│"
tp_wait "  Enter data.  ESCAPE to exit.  F1 to clear all fields." || tp_fail "no info line"

# Weight, drag, take-off altitude, WAYPOINT 1 altitude and speed, then its distance.
keys Enter Enter Enter Enter Enter
tp_type 100
keys Enter
tp_wait "1874" || tp_fail "no fuel for the leg"
expect_row 9 "│WAYPOINT 1  8000   450       100    │   1874   │      100       │    1874    ││"
expect_row 18 "│     THE TOTAL FUEL REQUIRED IS  1874  POUNDS.  THIS AMOUNT OF FUEL           │"
expect_row 20 "│     X INTERNAL    CENTERLINE    WING    OUT OF RANGE                         │"
expect_row 22 "│     THE ABOVE TANK/COMBINATION PROVIDES  6950  POUNDS OF FUEL.               │"

keys Escape           # leave the calculator: the work file holds the report
for _ in $(seq 1 50); do [ -s "$work/workyeah.tmp" ] && break; sleep 0.1; done
grep -qF "WYPT 1:   8000    450      100       1874         100           1874" "$work/workyeah.tmp" ||
    tp_fail "work file without the leg"
[ "$(wc -l <"$work/workyeah.tmp")" -eq 18 ] || tp_fail "work file not 18 lines"

keys Escape           # Esc on the bar brings the calculator back with the same fields
tp_wait "Manual Mission Entry" || tp_fail "no re-entry"
expect_row 9 "│WAYPOINT 1  8000   450       100    │   1874   │      100       │    1874    ││"
expect_row 16 "│WAYPOINT 8  100    300              │          │                │            ││"
tp_type "n12"         # the letter is refused as typed
sleep 0.3
expect_row 5 "│          F-16 WEIGHT AT TAKEOFF  12       DRAG FACTOR  22                    │"
keys Escape
keys Enter            # File, where the bar stands after the calculator
tp_wait "Exit" || tp_fail "no File menu"
keys x
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end"
[ ! -e "$work/workyeah.tmp" ] || tp_fail "work file left behind at exit"
echo ok
