#!/usr/bin/env bash
# The shell in a real 80 x 25 terminal: the menu bar and info line, lists by hot key and by
# the arrows, Esc, greyed items passed over, the Data tables, and File, Exit leaving the
# terminal usable (typed text is echoed again).
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$(realpath "$1")"
work="$(mktemp -d /tmp/tp_e2e_shell_XXXXXX)"
session="tp_shell_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmux capture-pane -p -t "$session"; }
row() { screen | sed -n "${1}p" | sed 's/ *$//'; }
fail() {
    echo "$1" >&2
    screen >&2
    exit 1
}
wait_for() {
    for _ in $(seq 1 50); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "never shown: $1"
}
wait_gone() {
    for _ in $(seq 1 50); do
        if ! screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "still shown: $1"
}
wait_row() {
    for _ in $(seq 1 50); do
        if [ "$(row "$1")" = "$2" ]; then return 0; fi
        sleep 0.1
    done
    fail "row $1 is not: $2"
}
keys() { tmux send-keys -t "$session" "$@"; sleep 0.2; }

tmux new-session -d -s "$session" -x 80 -y 25 "env PS1='$ ' TERM=xterm-256color bash --norc --noprofile -i"
keys "cd '$work' && '$tankplot' /O" Enter

wait_row 1 "  File  Analysis  Report  Utilities  Data  Model"
wait_row 25 " Tankplot 2.0: File Operations and Printing."

keys f
wait_for "Load Saved Report File..."
wait_for 'Print "Knee Board Sheet"'
wait_row 25 " Tankplot 2.0: Load a Report you've previously saved."
# Without a report Save, Print Report and the knee board are grey on cyan.
for item in "Save Report to File..." "Print Report..." 'Print "Knee Board Sheet"'; do
    tmux capture-pane -p -e -t "$session" | grep -qF $'\e[37m '"$item" || fail "not greyed: $item"
done
keys Down
sleep 0.3
if [ "$(row 25)" = " Tankplot 2.0: No report is active." ]; then
    # The greyed items can be highlighted and say why they cannot be chosen.
    keys Down
    wait_row 25 " Tankplot 2.0: No report is active."
    keys Down
    wait_row 25 " Tankplot 2.0: No mission links are active."
    keys Enter  # not chosen: the list stays open
    wait_for "Load Saved Report File..."
    keys Down
fi
wait_row 25 " Tankplot 2.0: About Tankplot 2.0"
keys Escape
wait_gone "Load Saved Report File..."
wait_row 25 " Tankplot 2.0: File Operations and Printing."

keys Right
wait_row 25 " Tankplot 2.0: Choose Which Mission to Analyze."
keys Down
wait_for "Campaign..."
wait_row 25 " Tankplot 2.0: Analyze a current Campaign Mission."
keys Escape
wait_gone "Campaign..."
keys Right
wait_row 25 " Tankplot 2.0: Choose Display Report Type."
keys Down
wait_for "Waypoint Timing"
wait_row 25 " Tankplot 2.0: SUMMARY FUEL is currently selected."
keys Escape
wait_gone "Waypoint Timing"
keys Right
wait_row 25 " Tankplot 2.0: Run Falcon & Other Utilities."
keys Down
wait_for "Restore Files..."
keys Escape
wait_gone "Restore Files..."

# The lists not yet opened by their hot keys.
keys r
wait_for "Detailed Fuel Use"
keys Escape
wait_gone "Detailed Fuel Use"
keys u
wait_for "Run F3Maps"
keys Escape
wait_gone "Run F3Maps"

keys m
wait_for "Efficiency..."
wait_row 25 " Tankplot 2.0: HIFI/COMPLEX is currently selected."
keys Escape

keys d f
wait_for "│            │           Separations             │"
wait_for "│  See the manuals for more info.  Hit any key.  │"
keys Space
wait_gone "Separations"

keys d s
wait_for "└────────────┴────────────┴──────────┘"  # its last line drawn over the bottom frame
keys Escape
wait_gone "Standoff Distances"

keys d t
wait_for "Threat Warning Indicator Codes"
wait_for " Diam. 1 │ Multiple Tracking      │ Enemy  │ Mig-29; Su-27"
keys x
wait_gone "Threat Warning Indicator Codes"

keys f x
farewells=(
    "Stamp Out Lawn Darts."
    "Sopwith Camel, nine o'clock."
    "AWACS?  We don't need no stinkin' AWACS!"
    "WANTED: Drone Pilots for short road job."
    "Fuel: Low  Missiles: None  Chaff: Zero  Flares: Nil  Bandits: Everywhere"
    "Pull out . . . pull out . . ."
    "CC at the OC, ETA shortly after TOT, which is ASAP."
    "The screech of tires, the squeal of brakes.  Miller Time."
    "Max Gs exceeded."
    "Use your instruments!"
)
found=""
for _ in $(seq 1 50); do
    for line in "${farewells[@]}"; do
        if screen | grep -qxF -- "$line"; then found="$line"; fi
    done
    [ -n "$found" ] && break
    sleep 0.1
done
[ -n "$found" ] || fail "no farewell line"
[ -f "$work/TANKPLOT.CFG" ] || fail "TANKPLOT.CFG not written"

keys "echo back-\$((40+2))" Enter
wait_for 'echo back-$((40+2))'
wait_for "back-42"
echo "ok: shell menus, Data tables and exit"
