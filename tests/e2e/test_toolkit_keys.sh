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
# The foreground and background codes in force where TEXT starts on the screen. capture-pane
# writes a colour only where it changes and drops blank line ends, so the codes are followed
# through the whole screen.
colours_at() {
    local screen prefix code fg="" bg=""
    screen="$(tp_screen_colours | tr -d '\n')"
    case "$screen" in *"$1"*) ;; *) return 1 ;; esac
    prefix="${screen%%"$1"*}"
    for code in $(printf '%s' "$prefix" | grep -o $'\e\[[0-9;]*m' | tr -d $'\e[m' | tr ';' ' '); do
        case "$code" in
            0) fg=""; bg="" ;;
            3[0-9] | 9[0-7]) fg="$code" ;;
            4[0-9] | 10[0-7]) bg="$code" ;;
        esac
    done
    echo "$fg $bg"
}
tp_start -d "$dir" bash --norc --noprofile
tp_type "PS1='$ '; stty sane; $(printf '%q' "$tankplot") /O"
tp_keys Enter
tp_wait "$bar" 10 || tp_fail "no menu bar"
# Black on cyan with yellow hot keys: the Analysis title is not highlighted.
tp_screen_colours | head -1 | grep -q $'\e\[30m\e\[46m' || tp_fail "bar not black on cyan"
tp_screen_colours | head -1 | grep -q $'\e\[93mA' || tp_fail "hot key not yellow"
# The info line (176) is black on cyan: the top bit blinks, it does not brighten the background.
[ "$(colours_at " Tankplot 2.0: File Operations")" = "30 46" ] || tp_fail "info line not black on cyan"
# The Model list: single-line box characters, the current model marked 95 (bright white on
# magenta), closed again by Esc at once.
tp_keys m
tp_wait "Simplified" 3 || tp_fail "hot key m did not open Model"
tp_row 2 | grep -q '┌────' || tp_fail "no top frame on the list"
tp_screen | grep -q '└────' || tp_fail "no bottom frame on the list"
tp_screen | grep -q '├────' || tp_fail "the separator is not a line"
[ "$(colours_at " HiFi/Complex")" = "97 45" ] || tp_fail "the current model is not marked 95"
[ "$(colours_at "oderate")" = "36 40" ] || tp_fail "the first selectable item is not highlighted"
tp_keys Escape
tp_wait_gone "Simplified" 1 || tp_fail "Esc did not close the list at once"
tp_keys Left Left Left Left Left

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
