#!/usr/bin/env bash
# Backs up a copy of the sample game directory in the real terminal: the copy window, the
# summary the file count calls for, and byte-identical copies with the same modification times;
# then restores a changed campaign file from it.
set -euo pipefail
# A tmux server of this test alone, so that tests running side by side never share one.
tmux() { command tmux -L "tp_e2e_$$" -f /dev/null "$@"; }
tankplot="$1"
build="$2"
work="$(mktemp -d /tmp/tp_e2e_backup_XXXXXX)"
session="tp_backup_$$"
cleanup() {
    tmux kill-session -t "$session" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/sample" "$work/game"
tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/game' && '$tankplot' /O /S; echo TANKPLOT-ENDED; sleep 30"

screen() { tmux capture-pane -p -t "$session"; }
wait_for() {
    for _ in $(seq 1 50); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "never shown: $1" >&2
    screen >&2
    exit 1
}
keys() { tmux send-keys -t "$session" "$@"; sleep 0.3; }

wait_for "Utilities"
keys u                # the Utilities list
keys b                # Backup Files...
wait_for "Backup Path?"
keys Enter            # the proposed BACKUP under the game directory
wait_for "Copying Files"

# Patterns that found something: *.cam, *.mtv, *.squ, *.fla and whatever else the sample holds.
found=0
for p in 'occupy.map' '*.cam' '*.war' '*.trg' '*.shp' '*.tsk' '*.mis' '*.mtv' '*.squ' 'j*.bin' 'tem*.dat' \
    't*.bin' 's*.tmp' 't*.tmp' 'm*.tmp' 'b*.tmp' 'c*.tmp' '*.fla'; do
    if [ -n "$(cd "$work/game" && find . -maxdepth 1 -type f -iname "$p" -print -quit)" ]; then
        found=$((found + 1))
    fi
done
if [ $((18 - found)) -gt 10 ]; then
    wait_for "Few (if any) files were Backed Up!  Check your Path!"
else
    wait_for "Files Successfully Backed Up.  Hit any Key."
fi

# The last file copied stands in the window below the summary box, its line cut in the middle
# to the 69 columns it may use.
last="$(cd "$work/game" && ls | tr '[:lower:]' '[:upper:]' | grep '\.FLA$' | sort | tail -1)"
dosdir="C:$(cd "$work/game" && pwd -P | tr '/' '\\')"
line="Copying $dosdir\\$last to $dosdir\\BACKUP\\$last"
if [ "${#line}" -gt 69 ]; then line="${line:0:33}...${line: -33}"; fi
wait_for "$line"

copies=0
for f in "$work/game"/*; do
    [ -f "$f" ] || continue
    name="$(basename "$f")"
    upper="$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')"
    case "$upper" in
        *.CAM | *.MTV | *.SQU | *.FLA) ;;
        *) continue ;;
    esac
    cmp "$f" "$work/game/BACKUP/$upper"
    [ "$(stat -c %y "$f")" = "$(stat -c %y "$work/game/BACKUP/$upper")" ]
    copies=$((copies + 1))
done
[ "$copies" -gt 0 ]
[ -z "$(find "$work/game/BACKUP" -name '.*' -type f)" ]   # no temporary files left

keys Space            # dismiss the summary

# Restore brings a changed campaign file back from the same directory, proposed this time.
cam="$(cd "$work/game" && find . -maxdepth 1 -type f -iname 'squad1.cam' | head -1)"
printf 'changed' >"$work/game/$cam"
keys u
keys s                # Restore Files...
wait_for "Saved Files Path?"
keys Enter
if [ $((18 - found)) -gt 10 ]; then
    wait_for "Few (if any) files were Restored!  Check your Path!"
else
    wait_for "Files Successfully Restored.  Hit any Key."
fi
cmp "$work/game/$cam" "$work/game/BACKUP/SQUAD1.CAM"
keys Space
keys f                # the File list
keys x                # Exit
wait_for "TANKPLOT-ENDED"
# The path entered last is line 5 of the configuration file.
[ "$(sed -n 5p "$work/game/TANKPLOT.CFG")" = "$dosdir\\BACKUP"$'\r' ]
echo ok
