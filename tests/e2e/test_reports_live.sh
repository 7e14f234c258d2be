#!/usr/bin/env bash
# The report follows the game's files in a real terminal: a campaign report shown, SQUAD1.CAM
# is rewritten with a route one leg longer, and within 3 seconds the screen and the work file
# show the new report, equal to what a fresh start gives. While nothing changes, nothing at all
# is written to the terminal (TP_IDLE_SECONDS long, 5 by default).
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir live
work="$TP_WORK"
idle_seconds="${TP_IDLE_SECONDS:-5}"

# The game directory and, aside, the same campaigns with one more leg for flight 1 of SQUAD1.
mkdir "$work/game" "$work/longer"
cat "$source_dir/tools/sample/campaigns.txt" "$source_dir/tools/sample/names.txt" >"$work/sample.txt"
awk '{ print } $0 == "wp 8000 9000 80 450 0" && !done { print "wp 5000 4000 80 450 0"; done = 1 }' \
    "$work/sample.txt" >"$work/longer.txt"
! cmp -s "$work/sample.txt" "$work/longer.txt" || tp_fail "the longer route was not made"
"$build/tools/tp-gamefile" -o "$work/game" "$work/sample.txt" >/dev/null
"$build/tools/tp-gamefile" -o "$work/longer" "$work/longer.txt" >/dev/null
cmp -s "$work/game/SQUAD1.CAM" "$work/longer/SQUAD1.CAM" && tp_fail "the two campaign files are the same"

tp_start -d "$work/game" "$tankplot" /O
tp_expect "Analysis"
tp_press a
tp_press c
tp_expect "Select a Campaign"
tp_press Enter
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
cp "$work/game/workyeah.tmp" "$work/before.tmp"

# The game rewrites the campaign file.
cp "$work/longer/SQUAD1.CAM" "$work/game/SQUAD1.CAM"
tp_wait "SQUAD1.CAM changed: report rebuilt." 3 || tp_fail "no rebuild within 3 seconds"
tp_until 3 test -n "$(cmp -s "$work/game/workyeah.tmp" "$work/before.tmp" || echo changed)" \
    || tp_fail "the work file was not rewritten"
cp "$work/game/workyeah.tmp" "$work/live.tmp"
tp_screen | sed -n 1,24p >"$work/live.screen"

# Once the notice has gone, nothing reaches the terminal while the files stay as they are.
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing" 6
sleep 1
: >"$work/idle.bytes"
tp_tmux pipe-pane -o -t "$TP_SESSION" "cat >>'$work/idle.bytes'"
sleep "$idle_seconds"
tp_tmux pipe-pane -t "$TP_SESSION"
sleep 0.5
bytes="$(wc -c <"$work/idle.bytes")"
echo "bytes written to the terminal in $idle_seconds idle seconds: $bytes"
[ "$bytes" -eq 0 ] || tp_fail "$bytes bytes written while idle"

# The pipe sees output at all: a key that moves the report is drawn.
tp_tmux pipe-pane -o -t "$TP_SESSION" "cat >>'$work/idle.bytes'"
tp_press Down
tp_tmux pipe-pane -t "$TP_SESSION"
sleep 0.5
[ "$(wc -c <"$work/idle.bytes")" -gt 0 ] || tp_fail "the pipe saw nothing"
tp_press Up

# File, Exit; a fresh start analyses the remembered campaign from the longer route.
tp_press Enter
tp_press f
tp_press x
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end cleanly"
tp_kill
tp_start -d "$work/game" "$tankplot" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
cmp "$work/game/workyeah.tmp" "$work/live.tmp" || tp_fail "the rebuilt work file is not a fresh start's"
tp_screen | sed -n 1,24p | diff "$work/live.screen" - || tp_fail "the rebuilt screen is not a fresh start's"
echo ok
