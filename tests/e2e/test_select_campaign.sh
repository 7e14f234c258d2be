#!/usr/bin/env bash
# In the real terminal, on a copy of the sample game directory: Analysis, Campaign, the first
# campaign; its Summary report in the viewer; F2 to Detailed, F2 to Waypoint Timing; Enter,
# Model, Moderate rebuilds the report; F2 shows the Summary made with the Moderate model. Then
# a fresh start goes straight into the remembered campaign's report.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir select
work="$TP_WORK"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"

tp_start -d "$work/game" "$tankplot" /O
tp_expect "Analysis"
tp_press a            # the Analysis list
tp_expect "Campaign..."
tp_press c            # Campaign...
tp_expect "Select a Campaign"
tp_expect "SQUAD2.CAM"
tp_expect " The Juvats led by Maj. Kowalski are fighting in Korea."
tp_press Enter        # the first campaign
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "The HiFi/Complex flight model was used for this report."
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
tp_press F2
tp_expect "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "The  Juvats led by Maj. Kowalski  are fighting in Korea."
tp_press F2
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM"
tp_press Enter        # to the menu bar
tp_press m            # the Model list
tp_expect "Moderate"
tp_press m            # Moderate, by its hot key
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM"
tp_press F2
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "The Moderate flight model was used for this report."

# File, Exit writes the configuration that remembers the campaign.
tp_press Enter
tp_press f
tp_press x
tp_wait_exit || tp_fail "the program did not end"
grep -q "SQUAD1.CAM" "$work/game/TANKPLOT.CFG" || tp_fail "TANKPLOT.CFG does not remember SQUAD1.CAM"

# A new start analyses it again at once; with /S the plain menu bar shows.
tp_kill
tp_start -d "$work/game" "$tankplot" /O
tp_expect "Fuel Required for SQUAD1.CAM"
tp_kill
tp_start -d "$work/game" "$tankplot" /O /S
tp_expect "Analysis"
sleep 0.5
if tp_shows "SQUAD1.CAM"; then
    tp_fail "/S still analysed the remembered campaign"
fi
echo "campaign selection e2e passed"
