#!/usr/bin/env bash
# The game check at start: messages as plain lines when FALCON3.EXE is missing or of another
# version; with "3.01" at either offset the program starts.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$(realpath "$1")"
work="$(mktemp -d /tmp/tp_e2e_check_XXXXXX)"
session="tp_check_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

set +e
out="$("$tankplot" </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
[ "$out" = $'\nSorry, I can\'t find FALCON3.EXE!' ] || { echo "missing game: $out"; exit 1; }

# "3.01" at byte 421,984 or 422,248, counting the first byte as 1.
exe_with() { head -c "$1" /dev/zero >FALCON3.EXE; printf '%s' "$2" >>FALCON3.EXE; head -c 4096 /dev/zero >>FALCON3.EXE; }

exe_with 421983 "3.00"
set +e
out="$("$tankplot" /s </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
expected=$'\nSorry, your copy of FALCON3.EXE does not appear to be either\nversion 3.01 or 3.01.1!  Please see Tankplot.Doc for help.'
[ "$out" = "$expected" ] || { echo "other version: $out"; exit 1; }

for offset in 421983 422247; do
    exe_with "$offset" "3.01"
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 "cd '$work' && TERM=xterm-256color '$tankplot'; sleep 30"
    ok=""
    for _ in $(seq 1 50); do
        if tmux capture-pane -p -t "$session" | head -1 | grep -qF "  File  Analysis  Report  Utilities  Data  Model"; then ok=1; break; fi
        sleep 0.1
    done
    [ -n "$ok" ] || { echo "did not start with 3.01 at $offset"; tmux capture-pane -p -t "$session"; exit 1; }
done
echo "ok: game check"
