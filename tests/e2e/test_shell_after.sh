#!/usr/bin/env bash
# /AFTER: the program runs the executable script "after" when it ends, in the same terminal.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$(realpath "$1")"
work="$(mktemp -d /tmp/tp_e2e_after_XXXXXX)"
session="tp_after_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
printf '#!/bin/sh\necho "after ran with [$*]"\ntouch "%s/after-ran"\n' "$work" >"$work/after"
chmod +x "$work/after"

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
tmux new-session -d -s "$session" -x 80 -y 25 "cd '$work' && TERM=xterm-256color '$tankplot' /O /after; echo TANKPLOT-ENDED; sleep 30"
wait_for "  File  Analysis  Report  Utilities  Data  Model"
tmux send-keys -t "$session" f; sleep 0.2
tmux send-keys -t "$session" x
wait_for "after ran with []"
wait_for "TANKPLOT-ENDED"
[ -f "$work/after-ran" ] || { echo "after did not run"; exit 1; }
echo "ok: exit command"
