#!/usr/bin/env bash
# TERM=vt100 describes no PgUp, PgDn, Home or End: the sequences that terminals send for them
# still work; a sequence nobody describes (Ctrl-Up, F11) is dropped rather than taken as Esc,
# and a lone Esc still closes a list at once.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir vt100keys
work="$TP_WORK"
tp_copy_sample "$2" "$work/game"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.3
first="│There are 2 Flights on this Mission."

TP_TERM=vt100 tp_start -d "$work/game" "$tankplot" /O /S
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_press a c Enter
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
at_start() { case "$(tp_row 5)" in "$first"*) return 0 ;; *) return 1 ;; esac; }
at_start || tp_fail "the report does not start on row 5"
tp_press PageDown
! at_start || tp_fail "PgDn did not scroll"
tp_press PageUp
at_start || tp_fail "PgUp did not scroll back"
tp_press End
! at_start || tp_fail "End did not go to the end"
tp_press Home
at_start || tp_fail "Home did not go to the start"
tp_press C-Up F11
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 1  # no Esc: still in the viewer
tp_expect_row 25 "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"

tp_press Enter f
tp_expect "Load Saved Report File..."
tp_press PageDown C-Up C-Right F11
tp_shows "Load Saved Report File..." || tp_fail "a key sequence closed the list as Esc would"
tp_keys Escape
tp_expect_gone "Load Saved Report File..." 1
tp_alive || tp_fail "the program ended"
echo "ok"
