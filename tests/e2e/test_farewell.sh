#!/usr/bin/env bash
# File, Exit: the terminal is cleared and the farewell line stands on its top row, as under
# DOS, with the shell's prompt below it; what the shell showed before is gone.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir farewell
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2

tp_start_shell -d "$work" || tp_fail "no shell prompt"
tp_type "echo shown-before; $(printf '%q' "$tankplot") /O"
tp_keys Enter
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press f
tp_keys x
tp_until 10 tp_row_is 2 '$' || tp_fail "no prompt on row 2"
case "$(tp_row 1)" in
    "Stamp Out Lawn Darts." | "Sopwith Camel, nine o'clock." | "AWACS?  We don't need no stinkin' AWACS!" | \
        "WANTED: Drone Pilots for short road job." | \
        "Fuel: Low  Missiles: None  Chaff: Zero  Flares: Nil  Bandits: Everywhere" | \
        "Pull out . . . pull out . . ." | "CC at the OC, ETA shortly after TOT, which is ASAP." | \
        "The screech of tires, the squeal of brakes.  Miller Time." | "Max Gs exceeded." | \
        "Use your instruments!") ;;
    *) tp_fail "row 1 is not a farewell line: $(tp_row 1)" ;;
esac
tp_hides "shown-before" || tp_fail "the terminal was not cleared"
echo "ok: farewell on the top row"
