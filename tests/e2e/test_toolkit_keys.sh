#!/usr/bin/env bash
# The terminal backend in a real terminal: colours of the bar, hot keys, arrows, a quick Esc,
# the mouse picking titles and items, and the terminal given back at the end.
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

bar="  File  Analysis  Report  Utilities  Data  Model"
tp_start -d "$dir" bash --norc --noprofile
tp_type "PS1='$ '; stty sane; $(printf '%q' "$tankplot") /O"
tp_keys Enter
tp_wait "$bar" 10 || tp_fail "no menu bar"
# Black on cyan with yellow hot keys: the Analysis title is not highlighted.
tp_screen_colours | head -1 | grep -q $'\e\[30m\e\[46m' || tp_fail "bar not black on cyan"
tp_screen_colours | head -1 | grep -q $'\e\[93mA' || tp_fail "hot key not yellow"

# Mouse movement acts as the arrow keys (SGR motion reports, no button held).
for col in 10 12; do tp_type $'\e'"[<35;${col};1M"; done
tp_wait " Tankplot 2.0: Choose Which Mission to Analyze." 3 || tp_fail "moving right did not move the bar"
tp_type $'\e'"[<35;10;1M"
tp_wait " Tankplot 2.0: File Operations and Printing." 3 || tp_fail "moving left did not move back"

tp_keys a
tp_wait "Red Flag..." 3 || tp_fail "hot key a did not open Analysis"
tp_keys Escape
tp_wait_gone "Red Flag..." 1 || tp_fail "Esc did not close the list at once"
tp_keys Right Enter  # Esc left Analysis highlighted on the bar
tp_wait "Waypoint Timing" 3 || tp_fail "Right, Enter did not open Report"
tp_keys Right
tp_wait "Utilities" 1
tp_wait "Backup Files..." 3 || tp_fail "Right in a list did not open Utilities"
tp_keys Escape

# Mouse: a click on the title Data, then on its third item.
tp_click 1 39
tp_wait "StandOff Distances" 3 || tp_fail "a click on Data did not open it"
tp_click 5 45
tp_wait "Standoff Distances" 3 || true
tp_wait "Iron Bomb" 3 || tp_fail "a click on the item did not show the table"
tp_click 12 40 right
tp_wait_gone "Iron Bomb" 3 || tp_fail "the right button did not close the table"
tp_keys Escape Escape

# Typing into an input field: UTF-8 becomes CP437 and back; Home, Right, Backspace, Delete
# and End edit inside the field (the backup path dialog).
tp_keys u b
tp_wait "Backup Path?" 3 || tp_fail "no backup path dialog"
tp_type "Cé░x"
tp_keys Home Right BSpace DC End
tp_type "!"
tp_wait "│ ░x! " 3 || tp_fail "editing keys in a field"
tp_keys Escape
tp_wait_gone "Backup Path?" 3 || tp_fail "Esc did not close the input window"

tp_keys f x
tp_wait_gone "$bar" 5 || tp_fail "File, Exit did not leave"
sleep 0.3
tp_type "echo typed-text-is-echoed"
tp_keys Enter
tp_wait "typed-text-is-echoed" 3 || tp_fail "the terminal was not restored"
tp_screen | grep -q '^typed-text-is-echoed$' || tp_fail "no command output after exit"
echo "ok"
