#!/usr/bin/env bash
# The game check at start: messages as plain lines when FALCON3.EXE is missing or of another
# version, with where to look next (a DOSBox configuration's drive C); with "3.01" at either
# offset the program starts, also in the directory --game names.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir check
work="$TP_WORK"
cd "$work"

# A home of its own: the DOSBox configurations looked at are the test's.
export HOME="$work/home"
mkdir -p "$HOME"
missing=$'\nSorry, I can\'t find FALCON3.EXE!\nStart Tankplot in the game\'s directory (FALCON3.EXE in any letter case), name\nit with tankplot --game DIR, or start without the game with tankplot /O.'
set +e
out="$("$tankplot" </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
[ "$out" = "$missing" ] || { echo "missing game: $out"; exit 1; }

mkdir -p "$HOME/.dosbox" "$HOME/dos/FALCON3"
printf '[sdl]\r\nfullscreen=false\r\n[autoexec]\r\nmount c ~/dos\r\nc:\r\n' >"$HOME/.dosbox/dosbox-0.74-3.conf"
set +e
out="$("$tankplot" </dev/null 2>&1)"
set -e
[ "$out" = "$missing" ] || { echo "a drive C without the game was named: $out"; exit 1; }
mkdir -p "$work/game"
cd "$work/game"
exe_with() { head -c "$1" /dev/zero >FALCON3.EXE; printf '%s' "$2" >>FALCON3.EXE; head -c 4096 /dev/zero >>FALCON3.EXE; }
exe_with 421983 "3.01"
mv FALCON3.EXE "$HOME/dos/FALCON3/Falcon3.exe"
set +e
out="$("$tankplot" /s </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc with the game elsewhere"; exit 1; }
[ "$out" = "$missing"$'\nYour DOSBox configuration mounts C: on ~/dos; FALCON3.EXE is in ~/dos/FALCON3:\ntankplot --game ~/dos/FALCON3' ] ||
    { echo "the DOSBox drive C was not named: $out"; exit 1; }
[ -z "$(ls -A)" ] && [ ! -e "$HOME/dos/FALCON3/TANKPLOT.CFG" ] || { echo "a file was written"; exit 1; }
# The suggested command starts there (the shell expands ~), and the farewell comes back.
tp_start -d "$work/game" sh -c "$(printf '%q' "$tankplot") --game ~/dos/FALCON3 /s"
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_press f x
tp_wait_exit 10 || tp_fail "File, Exit did not end the program"
[ -f "$HOME/dos/FALCON3/TANKPLOT.CFG" ] || tp_fail "TANKPLOT.CFG not written in the --game directory"
[ -z "$(ls -A "$work/game")" ] || tp_fail "files written where the program was started"
tp_kill
cd "$work"

# "3.01" at byte 421,984 or 422,248, counting the first byte as 1.

exe_with 421983 "3.00"
set +e
out="$("$tankplot" /s </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
expected=$'\nSorry, your copy of FALCON3.EXE does not appear to be either\nversion 3.01 or 3.01.1!  Please see Tankplot.Doc for help.\nOn Linux: man tankplot, section "The game check"; /O skips this check.'
[ "$out" = "$expected" ] || { echo "other version: $out"; exit 1; }

for offset in 421983 422247; do
    exe_with "$offset" "3.01"
    tp_kill
    tp_start -d "$work" "$tankplot"
    tp_until 10 eval 'tp_row 1 | grep -qF "  File  Analysis  Report  Utilities  Data  Model"' ||
        tp_fail "did not start with 3.01 at $offset"
done
echo "ok: game check"
