#!/usr/bin/env bash
# Backup and Restore under wine with a second drive (D:, a folder given to wine's dosdevices):
# a game on D: backs up to its own BACKUP and to C:, and restores from there; a game on C:
# backs up to D:\BK as to a USB stick. A path that names a device is refused (the path
# window comes back, nothing copied); game files named as devices are told as "Bad File Name"
# and counted as not copied.
#   test_backup_drives.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_drives
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4

mkdir -p "$work/ddrive/Games"
ln -sfn "$work/ddrive" "$WINEPREFIX/dosdevices/d:"
tp_copy_sample "$build" "$work/ddrive/Games/Falcon3" || tp_fail "no sample game directory in the Windows build"
cdrive="$WINEPREFIX/drive_c"
mkdir -p "$cdrive/Games"
cp -r "$work/ddrive/Games/Falcon3" "$cdrive/Games/Falcon3"
game_d="$work/ddrive/Games/Falcon3"

# Backup or restore with a typed path ("" takes the proposal); waits for the closing line.
copy_with() {
    local item="$1" typed="$2" closing="$3"
    tp_press u
    tp_press "$item"
    tp_expect "$([ "$item" = b ] && echo "Backup Path?" || echo "Saved Files Path?")"
    [ -z "$typed" ] || tp_type "$typed"
    tp_press Enter
    tp_expect "$closing" 20
    tp_press Space
    tp_expect_gone "$closing"
}

tpw_start "$game_d" --game 'D:\Games\Falcon3' /O /S
tp_expect "Utilities" 20
tp_press u
tp_press b
tp_expect "Backup Path?"
tp_expect 'Games\Falcon3\BACKUP'   # D:\Games\Falcon3\BACKUP, its end in the 22 columns
tp_press Escape
tp_expect_gone "Backup Path?"
copy_with b "" "Files Successfully Backed Up.  Hit any Key."
[ -f "$game_d/BACKUP/SQUAD1.CAM" ] || tp_fail "no backup on drive D"
cmp -s "$game_d/SQUAD1.CAM" "$game_d/BACKUP/SQUAD1.CAM" || tp_fail "the backup on D differs"
copy_with b 'C:\BK' "Files Successfully Backed Up.  Hit any Key."
cmp -s "$game_d/SQUAD1.CAM" "$cdrive/BK/SQUAD1.CAM" || tp_fail "no backup on drive C from a game on D"
# A relative path is in the game's folder on its own drive.
copy_with b 'REL' "Files Successfully Backed Up.  Hit any Key."
[ -f "$game_d/REL/SQUAD1.CAM" ] || tp_fail "a relative path did not land in the game's folder on D"
printf 'changed' >"$game_d/SQUAD1.CAM"
copy_with s "" "Files Successfully Restored.  Hit any Key."
cmp -s "$game_d/SQUAD1.CAM" "$game_d/BACKUP/SQUAD1.CAM" || tp_fail "the restore on D did not bring the file back"
printf 'changed' >"$game_d/SQUAD1.CAM"
copy_with s 'C:\BK' "Files Successfully Restored.  Hit any Key."
cmp -s "$game_d/SQUAD1.CAM" "$cdrive/BK/SQUAD1.CAM" || tp_fail "the restore from C did not bring the file back"
# A drive that is not there: each command's own message.
copy_with b 'Q:\BK' "Critical Error In Backup!  Directory Can't Be Made/Accessed! "
copy_with s 'Q:\BK' "Couldn't find the backup directory.  Hit any Key."

# Device names typed: the path window comes back and nothing is copied.
for typed in NUL CON COM1 AUX.txt 'CONIN$' 'BK\NUL'; do
    tp_press u
    tp_press b
    tp_expect "Backup Path?"
    tp_type "$typed"
    tp_press Enter
    sleep 0.5
    tp_shows "Backup Path?" || tp_fail "the path window did not come back for $typed"
    tp_hides "Copying" || tp_fail "$typed started a copy"
    tp_press Escape
    tp_expect_gone "Backup Path?"
done
[ ! -e "$game_d/BK" ] || tp_fail "BK\\NUL made a folder"

# Game files named as devices, made from the Linux side: each told and counted.
printf 'x' >"$game_d/NUL.MIS"
printf 'x' >"$game_d/AUX.FLA"
copy_with b 'D:\DEV' "Backup incomplete: 2 files were not copied!  Hit any Key."
[ -f "$work/ddrive/DEV/SQUAD1.CAM" ] || tp_fail "the other files were not copied"
rm "$game_d/NUL.MIS" "$game_d/AUX.FLA"
printf 'x' >"$work/ddrive/DEV/CON.CAM"
tp_press u
tp_press s
tp_expect "Saved Files Path?"
tp_type 'D:\DEV'
tp_press Enter
tp_expect "Restore incomplete: 1 file was not copied!  Hit any Key." 20
tp_press Space
tp_press f
tp_press x
[ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit did not end with status 0"
tp_kill

# A game on C: backs up to D:\BK, a second disk.
tpw_start "$cdrive/Games/Falcon3" --game 'C:\Games\Falcon3' /O /S
tp_expect "Utilities" 20
copy_with b 'D:\BK' "Files Successfully Backed Up.  Hit any Key."
cmp -s "$cdrive/Games/Falcon3/SQUAD1.CAM" "$work/ddrive/BK/SQUAD1.CAM" || tp_fail "no backup on D from a game on C"
echo "ok: backup and restore on every drive, device names refused under wine"
