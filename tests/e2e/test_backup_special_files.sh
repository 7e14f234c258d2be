#!/usr/bin/env bash
# Backs up a game directory holding a FIFO and an empty file, into a long path outside it typed
# with "/": the FIFO is passed over without waiting, the empty file is copied and the pattern
# goes on, the path is accepted, and the copy window shows DOS paths only.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir backupspecial
work="$TP_WORK"

game="$work/game"
mkdir -p "$game" "$work/outside/backups"
mkfifo "$game/occupy.map"
: >"$game/EMPTY.MIS"
for f in M1.MIS A.CAM A.WAR A.TRG A.SHP A.TSK A.MTV A.SQU; do printf 'bytes of %s' "$f" >"$game/$f"; done
# Eight patterns find files, ten (occupy.map among them) find none: a success.
dest="$work/outside/backups/f3"
[ "${#dest}" -le 80 ] || tp_fail "the test's own path is longer than the field"

tp_start -d "$game" "$tankplot" /O /S
tp_expect "Utilities"
tp_press u
tp_press b
tp_expect "Backup Path?"
tp_type "$dest"
tp_press Enter
tp_expect "Files Successfully Backed Up.  Hit any Key." 20

# The copy window's rows (screen rows 6 to 21, inside its frame) hold no "/".
for r in $(seq 6 21); do
    row="$(tp_row "$r")"
    inside="${row:5:70}"
    case "$inside" in *"/"*) tp_fail "row $r shows a Linux path: $inside" ;; esac
done

[ -f "$dest/EMPTY.MIS" ] && [ ! -s "$dest/EMPTY.MIS" ] || tp_fail "EMPTY.MIS was not copied as an empty file"
cmp "$game/M1.MIS" "$dest/M1.MIS" || tp_fail "M1.MIS, after the empty file, was not copied"
[ ! -e "$dest/OCCUPY.MAP" ] || tp_fail "the FIFO was copied"

tp_press Space
tp_press f
tp_press x
tp_wait_exit || tp_fail "the program did not end"
echo ok
