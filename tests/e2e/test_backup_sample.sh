#!/usr/bin/env bash
# Backs up a copy of the sample game directory in the real terminal: the copy window, the
# summary of a directory that holds every kind of game file, and byte-identical copies with the
# same modification times of exactly the files the patterns match; then restores a changed
# campaign file from it.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir backup
work="$TP_WORK"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
tp_start -d "$work/game" "$tankplot" /O /S

tp_expect "Utilities"
tp_press u            # the Utilities list
tp_press b            # Backup Files...
tp_expect "Backup Path?"
# The proposal is the game directory's real path and BACKUP, as Linux writes it; the field of
# 22 columns shows its end.
realdir="$(cd "$work/game" && pwd -P)"
proposed="$realdir/BACKUP"
tp_expect "${proposed: -22}"
tp_press Enter        # the proposed BACKUP under the game directory
tp_expect "Copying Files"

# The sample holds a file for each of the 18 patterns, so none ends with "File Not Found".
patterns=('occupy.map' '*.cam' '*.war' '*.trg' '*.shp' '*.tsk' '*.mis' '*.mtv' '*.squ' 'j*.bin'
    'tem*.dat' 't*.bin' 's*.tmp' 't*.tmp' 'm*.tmp' 'b*.tmp' 'c*.tmp' '*.fla')
for p in "${patterns[@]}"; do
    [ -n "$(cd "$work/game" && find . -maxdepth 1 -type f -iname "$p" -print -quit)" ] ||
        tp_fail "the sample game directory has no file for $p"
done
tp_expect "Files Successfully Backed Up.  Hit any Key."

# The last file copied stands in the window below the summary box, in Linux paths; a line too
# long for the 69 columns it may use loses the start of its directories (the 57 columns between
# the words shared by the two paths), never a file name.
last="$(cd "$work/game" && ls | tr '[:lower:]' '[:upper:]' | grep '\.FLA$' | sort | tail -1)"
from="$realdir/$last" to="$realdir/BACKUP/$last"
line="Copying $from to $to"
if [ "${#line}" -gt 69 ]; then
    fromRoom=28 toRoom=29
    if [ "${#from}" -lt $fromRoom ]; then toRoom=$((57 - ${#from})) fromRoom=${#from}
    elif [ "${#to}" -lt $toRoom ]; then fromRoom=$((57 - ${#to})) toRoom=${#to}; fi
    [ "${#from}" -le $fromRoom ] || from="...${from: -$((fromRoom - 3))}"
    [ "${#to}" -le $toRoom ] || to="...${to: -$((toRoom - 3))}"
    line="Copying $from to $to"
fi
tp_expect "$line"
tp_hides 'C:\' || tp_fail "a DOS path on the screen"

copies=0
for f in "$work/game"/*; do
    [ -f "$f" ] || continue
    name="$(basename "$f")"
    upper="$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"
    matched=""
    for p in "${patterns[@]}"; do
        # shellcheck disable=SC2053  # the pattern is meant to match
        if [[ "${upper,,}" == $p ]]; then matched=1; fi
    done
    if [ -z "$matched" ]; then
        [ ! -e "$work/game/BACKUP/$upper" ] || tp_fail "$name matches no pattern but was backed up"
        continue
    fi
    cmp "$f" "$work/game/BACKUP/$upper" || tp_fail "BACKUP/$upper is not a copy of $name"
    [ "$(stat -c %y "$f")" = "$(stat -c %y "$work/game/BACKUP/$upper")" ] ||
        tp_fail "BACKUP/$upper has another modification time than $name"
    copies=$((copies + 1))
done
[ "$(find "$work/game/BACKUP" -type f | wc -l)" -eq "$copies" ] ||
    tp_fail "BACKUP holds other files than the $copies copies"
[ -z "$(find "$work/game/BACKUP" -name '.*' -type f)" ] || tp_fail "temporary files left in BACKUP"

tp_press Space        # dismiss the summary

# Restore brings a changed campaign file back from the same directory, proposed this time.
cam="$(cd "$work/game" && find . -maxdepth 1 -type f -iname 'squad1.cam' | head -1)"
printf 'changed' >"$work/game/$cam"
tp_press u
tp_press s            # Restore Files...
tp_expect "Saved Files Path?"
tp_press Enter
tp_expect "Files Successfully Restored.  Hit any Key."
cmp "$work/game/$cam" "$work/game/BACKUP/SQUAD1.CAM" || tp_fail "$cam was not restored"
tp_press Space
tp_press f            # the File list
tp_press x            # Exit
tp_wait_exit || tp_fail "the program did not end"
# The path entered last is line 5 of the configuration file.
[ "$(sed -n 5p "$work/game/TANKPLOT.CFG")" = "$proposed"$'\r' ] ||
    tp_fail "line 5 of TANKPLOT.CFG is not $proposed"
echo ok
