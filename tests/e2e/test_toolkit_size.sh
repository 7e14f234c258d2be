#!/usr/bin/env bash
# A terminal below 80 x 25 gets a plain message instead of a broken screen, at start and
# after a resize; growing back redraws the screen.
set -u
tankplot="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v tmux >/dev/null 2>&1; then
    echo "skipped: tmux is not installed"
    exit 0
fi
source "$here/lib.sh"
dir="$(mktemp -d)"
trap 'tp_kill; rm -rf "$dir"' EXIT

message="Tankplot needs a terminal of at least 80 x 25; this one is 70 x 20."

tp_start -x 70 -y 20 -d "$dir" "$tankplot" /O
status="$(tp_exit_status 10)" || tp_fail "the program did not end in a 70 x 20 terminal"
tp_wait "$message" 2 || tp_fail "no size message"
[ "$status" = "1" ] || tp_fail "exit status $status, expected 1"
tp_screen | grep -q "File  Analysis" && tp_fail "the menu bar was drawn in a small terminal"
tp_kill

tp_start -d "$dir" "$tankplot" /O
tp_wait "  File  Analysis  Report  Utilities  Data  Model" 10 || tp_fail "no menu bar at 80 x 25"
tp_tmux resize-window -t "$TP_SESSION" -x 70 -y 20
tp_wait "$message" 5 || tp_fail "no size message after shrinking"
tp_tmux resize-window -t "$TP_SESSION" -x 80 -y 25
tp_wait "  File  Analysis  Report  Utilities  Data  Model" 5 || tp_fail "no redraw after growing"
tp_wait " Tankplot 2.0: File Operations and Printing." 2 || tp_fail "info line not redrawn"
tp_alive || tp_fail "the program ended"
echo "ok"
