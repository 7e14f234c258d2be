#!/usr/bin/env bash
# In the sample game directory: analyse a campaign, save its report under the default name,
# and print the knee board sheet with the default pilots through a stand-in spooler.
set -euo pipefail
tankplot="$1"
build="$2"
work="$(mktemp -d /tmp/tp_e2e_campaign_XXXXXX)"
session="tp_campaign_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin"
cp -r "$build/sample" "$work/game"
rm -f "$work/game"/*.SAV "$work/game/TANKPLOT.CFG"
printf '#!/bin/sh\necho "system default destination: spool"\n' >"$work/bin/lpstat"
printf '#!/bin/sh\ncat >>"%s/printed"\n' "$work" >"$work/bin/lp"
chmod +x "$work/bin/lpstat" "$work/bin/lp"

tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/game' && PATH='$work/bin':\$PATH '$tankplot' /O /S; echo TANKPLOT-ENDED; sleep 30"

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

wait_for "File"
keys Right Enter c    # Analysis, Campaign...
wait_for "SQUAD1.CAM"
keys Enter
wait_for "Summary Analysis:  Fuel Required for SQUAD1.CAM"
keys Enter            # to the menu bar, on the Analysis title
keys Left Enter s     # File, Save Report to File...
wait_for "Save File Name? (The name below is unused.)"
keys Enter            # the default name
for _ in $(seq 1 30); do [ -f "$work/game/CAMP0001.SAV" ] && break; sleep 0.1; done
cmp "$work/game/CAMP0001.SAV" "$work/game/workyeah.tmp"
keys Enter k          # File, Print "Knee Board Sheet"
wait_for "Do you want to use the default pilots? (Y/N)"
keys Enter            # the default answer Y
wait_for "Ready the Printer and press any key to begin."
keys Space
for _ in $(seq 1 50); do [ -s "$work/printed" ] && break; sleep 0.1; done
grep -qF '     _///Tankplot 2.0\\\_ Knee Board Sheet for SQUAD1.CAM  ' "$work/printed"
grep -qF '     The Mission:' "$work/printed"
grep -qE '^     Flt 1: Lead: [^ ]' "$work/printed"
grep -qF '     Notes:' "$work/printed"
printf '\f\r\n' | cmp -s - <(tail -c 3 "$work/printed")
keys Enter x          # File, Exit
wait_for "TANKPLOT-ENDED"
[ ! -e "$work/game/workyeah.tmp" ]
echo ok
