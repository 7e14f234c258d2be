#!/usr/bin/env bash
# Loads a saved report in the real terminal, views it, prints it through a stand-in spooler
# and exits: the viewer title, the printer stream and the restored terminal.
set -euo pipefail
tankplot="$1"
work="$(mktemp -d /tmp/tp_e2e_reports_XXXXXX)"
session="tp_reports_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/game"
printf '1 Flight on this Mission.\r\nthe second line\r\n' >"$work/game/MYRUN.SAV"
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
keys Enter            # open the File menu
keys l                # Load Saved Report File...
wait_for "Select a Saved File"
wait_for "Saved on"
keys Enter            # the only saved file
wait_for "Viewing Previously Saved File: MYRUN.SAV"
wait_for "the second line"
keys Enter            # back to the menu bar
keys Enter
keys p                # Print Report...
wait_for "Ready the printer and press any key to begin."
keys Space
for _ in $(seq 1 50); do [ -s "$work/printed" ] && break; sleep 0.1; done
grep -qF '    _///Tankplot 2.0\\\_ Summary Fuel Usage Report for' "$work/printed"
grep -qF '    the second line' "$work/printed"
printf '\f\r\n' | cmp -s - <(tail -c 3 "$work/printed")
keys Enter
keys x                # Exit
wait_for "TANKPLOT-ENDED"
echo ok
