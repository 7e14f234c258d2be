#!/usr/bin/env bash
# A terminal below 80 x 24 gets a plain message instead of a broken screen, at start (with how
# to grow it: tmux does not take the window-size request) and after a resize; growing back
# redraws the screen. An 80 x 24 terminal runs the program. A larger terminal shows the screen
# at its top left and nothing else.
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

message="Tankplot needs a terminal of at least 80 x 24; this one is 70 x 20."
running="Tankplot needs a terminal of at least 80 x 25; this one is 70 x 20."

tp_start -x 70 -y 20 -d "$dir" "$tankplot" /O
status="$(tp_exit_status 10)" || tp_fail "the program did not end in a 70 x 20 terminal"
tp_wait "$message" 2 || tp_fail "no size message"
[ "$status" = "1" ] || tp_fail "exit status $status, expected 1"
tp_screen | grep -q "File  Analysis" && tp_fail "the menu bar was drawn in a small terminal"
# Inside tmux the advice is tmux's own.
tp_screen | grep -q "in tmux, make the terminal around tmux" || tp_fail "no tmux advice: $(tp_screen)"
tp_kill

# The usual 80 x 24 window runs the program: the info line on row 24.
tp_start -x 80 -y 24 -d "$dir" "$tankplot" /O
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_expect_row 24 " Tankplot 2.0: File Operations and Printing."
tp_alive || tp_fail "the program ended at 80 x 24"
tp_kill

# 100 x 30: the screen at the top left, blank to the right and below; smaller and back.
tp_start -x 100 -y 30 -d "$dir" "$tankplot" /O
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_expect_row 25 " Tankplot 2.0: File Operations and Printing."
outside() { tp_screen | awk 'NR > 25 && NF > 0 { print "row " NR } NR <= 25 && substr($0, 81) ~ /[^ ]/ { print "row " NR " beyond column 80" }'; }
[ -z "$(outside)" ] || tp_fail "drawn outside 80 x 25: $(outside)"
tp_tmux resize-window -t "$TP_SESSION" -x 70 -y 20
tp_wait "$running" 5 || tp_fail "no size message after shrinking from 100 x 30"
tp_tmux resize-window -t "$TP_SESSION" -x 100 -y 30
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model" 5
tp_expect_row 25 " Tankplot 2.0: File Operations and Printing."
[ -z "$(outside)" ] || tp_fail "drawn outside 80 x 25 after growing back: $(outside)"
tp_kill

tp_start -d "$dir" "$tankplot" /O
tp_wait "  File  Analysis  Report  Utilities  Data  Model" 10 || tp_fail "no menu bar at 80 x 25"
tp_tmux resize-window -t "$TP_SESSION" -x 70 -y 20
tp_wait "$running" 5 || tp_fail "no size message after shrinking"
tp_tmux resize-window -t "$TP_SESSION" -x 80 -y 25
tp_wait "  File  Analysis  Report  Utilities  Data  Model" 5 || tp_fail "no redraw after growing"
tp_wait " Tankplot 2.0: File Operations and Printing." 2 || tp_fail "info line not redrawn"
tp_alive || tp_fail "the program ended"
echo "ok"
