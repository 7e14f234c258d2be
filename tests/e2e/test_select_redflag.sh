#!/usr/bin/env bash
# In the real terminal, on a copy of the sample game directory (squad missions and a
# template): Analysis, Red Flag shows the choice form with the diamond on the squad line;
# Down moves it; Up and Enter open the squad list; the first squad mission's report shows.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir redflag
work="$TP_WORK"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
tp_start -d "$work/game" "$tankplot" /O /S

tp_expect "Analysis"
tp_press a
tp_expect "Red Flag..."
tp_press r
tp_expect "Flight Type To Analyze:"
tp_expect "Enter choice.  ESCAPE key to exit."
tp_expect "(♦) Red Flag SQUAD Mission"
tp_expect "( ) Red Flag TEMPLATE Mission"
tp_press Down
tp_expect "(♦) Red Flag TEMPLATE Mission"
tp_press Up Enter
tp_expect "Select a Squad"
tp_expect "REDFL2.FLA"
tp_expect " The Black Knights led by Capt. Madsen are assigned to Korea."
tp_press Enter
tp_expect "REDFL1.FLA"
tp_expect "There are 2 Flights on this Mission."
echo "Red Flag selection e2e passed"
