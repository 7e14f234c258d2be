#!/usr/bin/env bash
# In the real terminal, on a copy of the sample game directory: Analysis, Campaign, the first
# campaign; its Summary report in the viewer; F2 to Detailed, F2 to Waypoint Timing; Enter,
# Model, Moderate rebuilds the report; F2 shows the Summary made with the Moderate model. Then
# a fresh start goes straight into the remembered campaign's report.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$1"
build="$2"
work="$(mktemp -d /tmp/tp_e2e_select_XXXXXX)"
session="tp_select_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/sample" "$work/game"
rm -f "$work/game/TANKPLOT.CFG"
start() {
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 \
        "cd '$work/game' && '$tankplot' $*; echo TANKPLOT-ENDED; sleep 30"
}
screen() { tmux capture-pane -p -t "$session"; }
wait_for() {
    for _ in $(seq 1 50); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "never shown: $1" >&2
    screen >&2
    exit 1
}
keys() { tmux send-keys -t "$session" "$@"; sleep 0.3; }

start /O
wait_for "Analysis"
keys a                # the Analysis list
wait_for "Campaign..."
keys c                # Campaign...
wait_for "Select a Campaign"
wait_for "SQUAD2.CAM"
wait_for " TheJuvats led by Maj. Kowalski are fighting in Korea."
keys Enter            # the first campaign
wait_for "Summary Analysis:  Fuel Required for SQUAD1.CAM"
wait_for "The HiFi/Complex flight model was used for this report."
wait_for "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
keys F2
wait_for "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
wait_for "The Juvats led by Maj. Kowalski  are fighting in Korea."
keys F2
wait_for "Waypoint Timing Analysis of SQUAD1.CAM"
keys Enter            # to the menu bar
keys m                # the Model list
wait_for "Moderate"
keys m                # Moderate, by its hot key
wait_for "Waypoint Timing Analysis of SQUAD1.CAM"
keys F2
wait_for "Summary Analysis:  Fuel Required for SQUAD1.CAM"
wait_for "The Moderate flight model was used for this report."

# File, Exit writes the configuration that remembers the campaign.
keys Enter
keys f
keys x
wait_for "TANKPLOT-ENDED"
grep -q "SQUAD1.CAM" "$work/game/TANKPLOT.CFG"

# A new start analyses it again at once; with /S the plain menu bar shows.
start /O
wait_for "Fuel Required for SQUAD1.CAM"
start /O /S
wait_for "Analysis"
sleep 0.5
if screen | grep -qF "SQUAD1.CAM"; then
    echo "/S still analysed the remembered campaign" >&2
    screen >&2
    exit 1
fi
echo "campaign selection e2e passed"
