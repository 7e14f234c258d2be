#!/usr/bin/env bash
# In the real terminal, on a copy of the sample game directory (squad missions and a
# template): Analysis, Red Flag shows the choice form with the diamond on the squad line;
# Down moves it; Up and Enter open the squad list; the first squad mission's report shows.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$1"
build="$2"
work="$(mktemp -d /tmp/tp_e2e_redflag_XXXXXX)"
session="tp_redflag_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/sample" "$work/game"
rm -f "$work/game/TANKPLOT.CFG"
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/game' && '$tankplot' /O /S; echo TANKPLOT-ENDED; sleep 30"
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

wait_for "Analysis"
keys a
wait_for "Red Flag..."
keys r
wait_for "Flight Type To Analyze:"
wait_for "Enter choice.  ESCAPE key to exit."
wait_for "(♦) Red Flag SQUAD Mission"
wait_for "( ) Red Flag TEMPLATE Mission"
keys Down
wait_for "(♦) Red Flag TEMPLATE Mission"
keys Up Enter
wait_for "Select a Squad"
wait_for "REDFL2.FLA"
wait_for " TheBlack Knights led by Capt. Madsen are assigned to Korea."
keys Enter
wait_for "REDFL1.FLA"
wait_for "There are 2 Flights on this Mission."
echo "Red Flag selection e2e passed"
