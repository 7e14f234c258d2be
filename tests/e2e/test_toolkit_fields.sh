#!/usr/bin/env bash
# In a real terminal: input fields scroll sideways past their width, and menu lists stop on
# greyed items so that the info line says why they are greyed.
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
tp_start -d "$dir" "$tankplot" /O
tp_wait "$bar" 10 || tp_fail "no menu bar"

# Without a report, Save, Print Report and the knee board are greyed; Down stops on each.
tp_keys f Down
tp_wait " Tankplot 2.0: No report is active." 3 || tp_fail "Save not highlighted"
tp_keys Down Down
tp_wait " Tankplot 2.0: No mission links are active." 3 || tp_fail "knee board not highlighted"
tp_keys Enter
sleep 0.3
tp_screen | grep -qF "Load Saved Report File..." || tp_fail "Enter on a greyed item closed the list"
tp_keys Down
tp_wait " Tankplot 2.0: About Tankplot 2.0" 3 || tp_fail "Down did not skip the separator"
tp_keys Escape Escape

# The 22-wide backup path field takes a longer path, showing its end, then its start.
tp_keys u b
tp_wait "Backup Path?" 3 || tp_fail "no backup path dialog"
tp_type "/home/pilot/falcon3/backup/old"
tp_wait "│ lot/falcon3/backup/old │" 3 || tp_fail "the end of a long path is not shown"
tp_keys Home
tp_wait "│ /home/pilot/falcon3/ba │" 3 || tp_fail "Home did not scroll back"
tp_keys Escape
tp_wait_gone "Backup Path?" 3 || tp_fail "Esc did not close the input window"

# The 2-wide efficiency field takes "4.5" (4 by halves to even) and "5.5" (6).
tp_keys m e
tp_wait "Set the Efficiency Correction Factor" 3 || tp_fail "no efficiency dialog"
tp_type "4.5"
tp_wait " .5 " 3 || tp_fail "4.5 did not scroll in the field"
tp_keys Enter
tp_wait_gone "Set the Efficiency Correction Factor" 3 || tp_fail "4.5 refused"
tp_keys Escape m e
tp_wait "Set the Efficiency Correction Factor" 3 || tp_fail "no efficiency dialog"
tp_screen | grep -qF " 4  " || tp_fail "the factor is not 4"
tp_type "5.5"
tp_keys Enter
tp_wait_gone "Set the Efficiency Correction Factor" 3 || tp_fail "5.5 refused"
tp_keys Escape m e
tp_wait "Set the Efficiency Correction Factor" 3 || tp_fail "no efficiency dialog"
tp_screen | grep -qF " 6  " || tp_fail "the factor is not 6"
tp_keys Escape Escape Escape

tp_keys f x
[ "$(tp_exit_status 5)" = 0 ] || tp_fail "File, Exit did not end the program"
echo "ok"
