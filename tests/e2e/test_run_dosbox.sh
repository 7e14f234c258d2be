#!/usr/bin/env bash
# Utilities, Run Falcon with a DOS FALCON3.EXE in the real emulator, drawing nowhere (SDL's
# dummy video and audio drivers). The player's DOSBox configuration mounts C on another
# directory in its autoexec; the run skips that autoexec, so the program creates its file in
# the game directory, and Tankplot comes back into the remembered report. Without any emulator
# the message saying so stays until a key is pressed.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$(realpath "$2")"
source_dir="$(realpath "$(dirname "$0")/../..")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v dosbox >/dev/null || { echo "FAIL: dosbox is not installed (tools/deps.sh installs it)" >&2; exit 1; }
tp_workdir dosbox
work="$TP_WORK"
# An emulator left running by a failed step is ended too (found by its directory, which is ours).
stop_emulators() {
    local p cwd
    for p in /proc/[0-9]*; do
        cwd="$(readlink "$p/cwd" 2>/dev/null)" || continue
        case "$cwd" in
            "$work"/*) [ "$(cat "$p/comm" 2>/dev/null)" = dosbox ] && kill -KILL "${p#/proc/}" 2>/dev/null ;;
        esac
    done
    return 0
}
trap 'tp_kill; stop_emulators; rm -rf "$work"' EXIT
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2
headless=(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)

mkdir -p "$work/game" "$work/elsewhere" "$work/home"
"$build/tools/tp-gamefile" -o "$work/game" "$source_dir"/tools/sample/*.txt >/dev/null

# The player's configuration, under the name this build of the emulator reads (it writes its
# defaults there when asked where that is), with an autoexec that mounts C somewhere else.
conf="$(HOME="$work/home" env "${headless[@]}" timeout 30 dosbox -printconf </dev/null 2>/dev/null | tail -1)"
[ -f "$conf" ] || tp_fail "dosbox -printconf named no configuration file: $conf"
case "$conf" in "$work/home/"*) ;; *) tp_fail "the configuration is not under HOME: $conf" ;; esac
printf 'mount c "%s"\nc:\n' "$work/elsewhere" >>"$conf"
grep -q '^\[autoexec\]' "$conf" || tp_fail "no [autoexec] section in $conf"

# FALCON3.EXE: a DOS program in .COM form (DOS runs a file without the "MZ" signature as one),
# loaded at offset 100h:
#   B4 3C        mov ah, 3Ch       ; DOS: create a file
#   31 C9        xor cx, cx        ;   with no attributes
#   BA 14 01     mov dx, 0114h     ;   named by the text at offset 114h ("RAN.TXT")
#   CD 21        int 21h           ;   handle in AX
#   89 C3        mov bx, ax
#   B4 3E        mov ah, 3Eh       ; DOS: close the handle in BX
#   CD 21        int 21h
#   B8 00 4C     mov ax, 4C00h     ; DOS: end the program, exit code 0
#   CD 21        int 21h
#   "RAN.TXT", 0                   ; at offset 114h (20 bytes after 100h)
printf '\xb4\x3c\x31\xc9\xba\x14\x01\xcd\x21\x89\xc3\xb4\x3e\xcd\x21\xb8\x00\x4c\xcd\x21RAN.TXT\x00' \
    >"$work/game/FALCON3.EXE"

# The fixture holds: run as before, with the autoexec, the program never reaches the game
# directory ("Drive C already mounted").
(cd "$work/game" && HOME="$work/home" env "${headless[@]}" timeout 30 dosbox -c "mount c ." -c "c:" -c FALCON3.EXE \
    -c exit </dev/null >/dev/null 2>&1) || true
[ ! -e "$work/game/RAN.TXT" ] || tp_fail "the player's autoexec did not take drive C"
rm -f "$work/elsewhere/RAN.TXT"

tp_start -d "$work/game" env -u TANKPLOT_DOSBOX HOME="$work/home" "${headless[@]}" "$tankplot" /O
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press a c
tp_expect "Select a Campaign"
tp_press Enter
tp_expect "Fuel Required for SQUAD1.CAM"
tp_press Enter
tp_press u r
tp_until 30 test -e "$work/game/RAN.TXT" || tp_fail "the DOS program did not create RAN.TXT in the game directory"
[ ! -e "$work/elsewhere/RAN.TXT" ] || tp_fail "the player's autoexec ran: RAN.TXT is in the other directory"
tp_expect "Fuel Required for SQUAD1.CAM" 30
tp_alive || tp_fail "the program did not come back"
grep -q "^CALL Falcon3" "$work/game/TANKTEMP.BAT" || tp_fail "TANKTEMP.BAT not left on disk"

# No emulator anywhere on the PATH: the message stays until a key is pressed, then the batch
# file goes on and the program comes back.
tp_kill
tp_start -d "$work/game" env -u TANKPLOT_DOSBOX PATH="$work/no-programs-here" "$tankplot" /O
tp_expect "Fuel Required for SQUAD1.CAM"
tp_press Enter
tp_press u r
tp_expect "FALCON3.EXE is a DOS program and needs DOSBox to run on Linux;"
tp_expect 'install it with "sudo apt-get install dosbox".'  # its own line, not wrapped
tp_expect "Press any key to continue . . ."
sleep 2
tp_shows "FALCON3.EXE is a DOS program and needs DOSBox" || tp_fail "the message did not stay"
tp_alive || tp_fail "the program ended"
tp_press Space
tp_expect_gone "Press any key to continue"
tp_expect "Fuel Required for SQUAD1.CAM" 15
echo "ok: DOSBox as players set it up"
