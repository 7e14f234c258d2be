#!/usr/bin/env bash
# Backs up a copy of the sample game directory in the real terminal: the copy window, the
# summary the file count calls for, and byte-identical copies with the same modification times;
# then restores a changed campaign file from it.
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
tp_press Enter        # the proposed BACKUP under the game directory
tp_expect "Copying Files"

# Patterns that found something: *.cam, *.mtv, *.squ, *.fla and whatever else the sample holds.
found=0
for p in 'occupy.map' '*.cam' '*.war' '*.trg' '*.shp' '*.tsk' '*.mis' '*.mtv' '*.squ' 'j*.bin' 'tem*.dat' \
    't*.bin' 's*.tmp' 't*.tmp' 'm*.tmp' 'b*.tmp' 'c*.tmp' '*.fla'; do
    if [ -n "$(cd "$work/game" && find . -maxdepth 1 -type f -iname "$p" -print -quit)" ]; then
        found=$((found + 1))
    fi
done
if [ $((18 - found)) -gt 10 ]; then
    tp_expect "Few (if any) files were Backed Up!  Check your Path!"
else
    tp_expect "Files Successfully Backed Up.  Hit any Key."
fi

# The last file copied stands in the window below the summary box, its line cut in the middle
# to the 69 columns it may use.
last="$(cd "$work/game" && ls | tr '[:lower:]' '[:upper:]' | grep '\.FLA$' | sort | tail -1)"
dosdir="C:$(cd "$work/game" && pwd -P | tr '/' '\\')"
line="Copying $dosdir\\$last to $dosdir\\BACKUP\\$last"
if [ "${#line}" -gt 69 ]; then line="${line:0:33}...${line: -33}"; fi
tp_expect "$line"

copies=0
for f in "$work/game"/*; do
    [ -f "$f" ] || continue
    name="$(basename "$f")"
    upper="$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"
    case "$upper" in
        *.CAM | *.MTV | *.SQU | *.FLA) ;;
        *) continue ;;
    esac
    cmp "$f" "$work/game/BACKUP/$upper" || tp_fail "BACKUP/$upper is not a copy of $name"
    [ "$(stat -c %y "$f")" = "$(stat -c %y "$work/game/BACKUP/$upper")" ] ||
        tp_fail "BACKUP/$upper has another modification time than $name"
    copies=$((copies + 1))
done
[ "$copies" -gt 0 ] || tp_fail "no campaign, mission or squad file to compare"
[ -z "$(find "$work/game/BACKUP" -name '.*' -type f)" ] || tp_fail "temporary files left in BACKUP"

tp_press Space        # dismiss the summary

# Restore brings a changed campaign file back from the same directory, proposed this time.
cam="$(cd "$work/game" && find . -maxdepth 1 -type f -iname 'squad1.cam' | head -1)"
printf 'changed' >"$work/game/$cam"
tp_press u
tp_press s            # Restore Files...
tp_expect "Saved Files Path?"
tp_press Enter
if [ $((18 - found)) -gt 10 ]; then
    tp_expect "Few (if any) files were Restored!  Check your Path!"
else
    tp_expect "Files Successfully Restored.  Hit any Key."
fi
cmp "$work/game/$cam" "$work/game/BACKUP/SQUAD1.CAM" || tp_fail "$cam was not restored"
tp_press Space
tp_press f            # the File list
tp_press x            # Exit
tp_wait_exit || tp_fail "the program did not end"
# The path entered last is line 5 of the configuration file.
[ "$(sed -n 5p "$work/game/TANKPLOT.CFG")" = "$dosdir\\BACKUP"$'\r' ] ||
    tp_fail "line 5 of TANKPLOT.CFG is not $dosdir\\BACKUP"
echo ok
