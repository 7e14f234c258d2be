#!/usr/bin/env bash
# The shell in a real 80 x 25 terminal: the menu bar and info line, lists by hot key and by
# the arrows, Esc, greyed items passed over, the Data tables, and File, Exit leaving the
# terminal usable (typed text is echoed again).
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir shell
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2

tp_start_shell -d "$work" || tp_fail "no shell prompt"
tp_type "$(printf '%q' "$tankplot") /O"
tp_press Enter

tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_expect_row 25 " Tankplot 2.0: File Operations and Printing."

tp_press f
tp_expect "Load Saved Report File..."
tp_expect 'Print "Knee Board Sheet"'
tp_expect_row 25 " Tankplot 2.0: Load a Report you've previously saved."
# Without a report Save, Print Report and the knee board are grey on cyan.
for item in "Save Report to File..." "Print Report..." 'Print "Knee Board Sheet"'; do
    tp_screen_colours | grep -qF $'\e[37m '"$item" || tp_fail "not greyed: $item"
done
tp_press Down
sleep 0.3
if [ "$(tp_row 25)" = " Tankplot 2.0: No report is active." ]; then
    # The greyed items can be highlighted and say why they cannot be chosen.
    tp_press Down
    tp_expect_row 25 " Tankplot 2.0: No report is active."
    tp_press Down
    tp_expect_row 25 " Tankplot 2.0: No mission links are active."
    tp_press Enter  # not chosen: the list stays open
    tp_expect "Load Saved Report File..."
    tp_press Down
fi
tp_expect_row 25 " Tankplot 2.0: About Tankplot 2.0"
tp_press Escape
tp_expect_gone "Load Saved Report File..."
tp_expect_row 25 " Tankplot 2.0: File Operations and Printing."

tp_press Right
tp_expect_row 25 " Tankplot 2.0: Choose Which Mission to Analyze."
tp_press Down
tp_expect "Campaign..."
tp_expect_row 25 " Tankplot 2.0: Analyze a current Campaign Mission."
tp_press Escape
tp_expect_gone "Campaign..."
tp_press Right
tp_expect_row 25 " Tankplot 2.0: Choose Display Report Type."
tp_press Down
tp_expect "Waypoint Timing"
tp_expect_row 25 " Tankplot 2.0: SUMMARY FUEL is currently selected."
tp_press Escape
tp_expect_gone "Waypoint Timing"
tp_press Right
tp_expect_row 25 " Tankplot 2.0: Run Falcon & Other Utilities."
tp_press Down
tp_expect "Restore Files..."
tp_press Escape
tp_expect_gone "Restore Files..."

# The lists not yet opened by their hot keys.
tp_press r
tp_expect "Detailed Fuel Use"
tp_press Escape
tp_expect_gone "Detailed Fuel Use"
tp_press u
tp_expect "Run F3Maps"
tp_press Escape
tp_expect_gone "Run F3Maps"

tp_press m
tp_expect "Efficiency..."
tp_expect_row 25 " Tankplot 2.0: HIFI/COMPLEX is currently selected."
tp_press Escape

tp_press d f
tp_expect "│            │           Separations             │"
tp_expect "│  See the manuals for more info.  Hit any key.  │"
tp_press Space
tp_expect_gone "Separations"

tp_press d s
tp_expect "└────────────┴────────────┴──────────┘"  # its last line drawn over the bottom frame
tp_press Escape
tp_expect_gone "Standoff Distances"

tp_press d t
tp_expect "Threat Warning Indicator Codes"
tp_expect " Diam. 1 │ Multiple Tracking      │ Enemy  │ Mig-29; Su-27"
tp_press x
tp_expect_gone "Threat Warning Indicator Codes"

tp_press f x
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
        if tp_screen | grep -qxF -- "$line"; then found="$line"; fi
    done
    [ -n "$found" ] && break
    sleep 0.1
done
[ -n "$found" ] || tp_fail "no farewell line"
[ -f "$work/TANKPLOT.CFG" ] || tp_fail "TANKPLOT.CFG not written"

tp_type 'echo back-$((40+2))'
tp_press Enter
tp_expect 'echo back-$((40+2))'
tp_expect "back-42"
echo "ok: shell menus, Data tables and exit"
