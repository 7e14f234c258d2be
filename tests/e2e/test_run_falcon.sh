#!/usr/bin/env bash
# Utilities, Run Falcon in a real terminal: a missing FALCON3.EXE gives its message and the
# program stays; a FALCON3.EXE that is a native script runs through TANKTEMP.BAT, and the
# program comes back by itself straight into the report of the campaign analysed before.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$(realpath "$1")"
build="$(realpath "$2")"
work="$(mktemp -d /tmp/tp_e2e_run_XXXXXX)"
session="tp_run_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmux capture-pane -p -t "$session"; }
fail() {
    echo "$1" >&2
    screen >&2
    exit 1
}
wait_for() {
    for _ in $(seq 1 80); do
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
keys() { tmux send-keys -t "$session" "$@"; sleep 0.2; }
start() {
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 "cd '$1' && TERM=xterm-256color '$tankplot' /O; echo TANKPLOT-ENDED; sleep 30"
    wait_for "  File  Analysis  Report  Utilities  Data  Model"
}

mkdir -p "$work/empty"
start "$work/empty"
keys u r
wait_for "FALCON3.EXE cannot be found.  Hit any Key."
keys Space
wait_gone "FALCON3.EXE cannot be found."
wait_for " Tankplot 2.0: "
[ ! -e "$work/empty/TANKTEMP.BAT" ] || fail "TANKTEMP.BAT written for a missing program"

if [ ! -d "$build/sample" ]; then
    echo "skipped the round trip: no sample game directory in $build"
    exit 0
fi
mkdir -p "$work/game"
cp -r "$build/sample/." "$work/game/"
printf '#!/bin/sh\necho "falcon ran" >>"%s/game/falcon-ran"\n' "$work" >"$work/game/FALCON3.EXE"
chmod +x "$work/game/FALCON3.EXE"
start "$work/game"
keys a c
wait_for "Select a Campaign"
keys Enter
wait_for "Fuel Required for SQUAD1.CAM"
keys Enter
keys u r
for _ in $(seq 1 50); do [ -s "$work/game/falcon-ran" ] && break; sleep 0.1; done
[ -s "$work/game/falcon-ran" ] || fail "FALCON3.EXE did not run"
wait_for "Fuel Required for SQUAD1.CAM"
screen | grep -qF "TANKPLOT-ENDED" && fail "the program did not come back"
grep -q "^CALL Falcon3" "$work/game/TANKTEMP.BAT" || fail "TANKTEMP.BAT not left on disk"
grep -q "SQUAD1.CAM" "$work/game/TANKPLOT.CFG" || fail "the mission was not remembered"
echo "ok: run Falcon and come back"
