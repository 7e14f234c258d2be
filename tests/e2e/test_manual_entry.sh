#!/usr/bin/env bash
# Manual Flight Entry in the real terminal: the form with its box characters, typing a leg
# distance, the fuel of the leg, and Esc writing the work file; Esc on the bar comes back.
set -euo pipefail
tankplot="$1"
work="$(mktemp -d /tmp/tp_e2e_manual_XXXXXX)"
session="tp_manual_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work' && TERM=xterm-256color '$tankplot' /O /S; echo TANKPLOT-ENDED; sleep 30"

screen() { tmux capture-pane -p -t "$session"; }
row() { screen | sed -n "$1p"; }
wait_for() {
    for _ in $(seq 1 50); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "never shown: $1" >&2
    screen >&2
    exit 1
}
expect_row() {
    local got
    got="$(row "$1")"
    if [ "$got" != "$2" ]; then
        printf 'row %s\n  expected: [%s]\n  got:      [%s]\n' "$1" "$2" "$got" >&2
        exit 1
    fi
}
keys() { tmux send-keys -t "$session" "$@"; sleep 0.3; }

wait_for "File  Analysis"
keys Right Enter      # the Analysis menu
wait_for "Manual Flight Entry"
keys m
wait_for "Manual Mission Entry"
expect_row 6 "│                                    ┌──────────┬────────────────┬────────────┐│"
expect_row 9 "│WAYPOINT 1 8000   450               │          │                │            ││"
expect_row 17 "│                                    └──────────┴────────────────┴────────────┘│"
wait_for "  Enter data.  ESCAPE to exit.  F1 to clear all fields."

# Weight, drag, take-off altitude, WAYPOINT 1 altitude and speed, then its distance.
keys Enter Enter Enter Enter Enter
keys 1 0 0 Enter
wait_for "1874"
expect_row 9 "│WAYPOINT 1  8000   450       100    │   1874   │      100       │    1874    ││"
expect_row 18 "│     THE TOTAL FUEL REQUIRED IS  1874  POUNDS.  THIS AMOUNT OF FUEL           │"
expect_row 20 "│     X INTERNAL    CENTERLINE    WING    OUT OF RANGE                         │"
expect_row 22 "│     THE ABOVE TANK/COMBINATION PROVIDES  6950  POUNDS OF FUEL.               │"

keys Escape           # leave the calculator: the work file holds the report
for _ in $(seq 1 50); do [ -s "$work/workyeah.tmp" ] && break; sleep 0.1; done
grep -qF "WYPT 1:   8000    450      100       1874         100           1874" "$work/workyeah.tmp"
[ "$(wc -l <"$work/workyeah.tmp")" -eq 18 ]

keys Escape           # Esc on the bar brings the calculator back with the same fields
wait_for "Manual Mission Entry"
expect_row 9 "│WAYPOINT 1  8000   450       100    │   1874   │      100       │    1874    ││"
keys Escape
echo ok
