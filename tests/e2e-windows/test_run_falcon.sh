#!/usr/bin/env bash
# Utilities, Run Falcon from tankplot.exe under wine, with a stand-in emulator built here that
# writes down where it ran and what it was given (the FALCON3.EXE the check found, never the
# FALCON3.COM or Falcon3.bat beside it): TANKPLOT_DOSBOX names it; without that it is
# found as dosbox.exe on the PATH, and then in the folder DOSBox Staging's installer uses. It
# runs in the game directory with the emulator's arguments, and tankplot.exe comes back by
# itself into the report it showed. With no emulator anywhere the message says so and stays
# until a key is pressed.
#   test_run_falcon.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v x86_64-w64-mingw32-gcc-posix >/dev/null || { echo "FAIL: no mingw-w64 C compiler" >&2; exit 1; }
tpw_workdir win_run
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4

mkdir -p "$work/emulator" "$work/path"
cat >"$work/emulator/stub.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
/* Writes its directory and its arguments, one a line, to the file STUB_LOG names. */
int wmain(int argc, wchar_t** argv) {
    wchar_t here[MAX_PATH];
    FILE* f = _wfopen(_wgetenv(L"STUB_LOG"), L"w");
    if (!f) return 3;
    GetCurrentDirectoryW(MAX_PATH, here);
    fwprintf(f, L"%ls\n", here);
    for (int i = 0; i < argc; ++i) fwprintf(f, L"%ls\n", argv[i]);
    fclose(f);
    return 0;
}
C
x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/emulator/stub.exe" "$work/emulator/stub.c"
cp "$work/emulator/stub.exe" "$work/path/dosbox.exe"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory in the Windows build"
printf '\r\nHiFi/Complex\r\nTiming\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n' >"$work/game/TANKPLOT.CFG"
# A DOS program as far as any lookup can tell: no "MZ" and "PE" signatures of a Windows one.
printf '\xb8\x00\x4c\xcd\x21' >"$work/game/FALCON3.EXE"
# What DOS's order would find first for "CALL Falcon3": never run, as the check found the .EXE.
printf '\xb8\x00\x4c\xcd\x21' >"$work/game/FALCON3.COM"
printf '@echo planted > planted.txt\r\n' >"$work/game/Falcon3.bat"
game_windows="$(tpw_windows_path "$work/game")"

# One run of the game from the report; $1 the program the stub is expected to run as.
run_falcon() {
    local arg0="$1" log="$work/stub.log"
    tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
    rm -f "$log"
    tp_press Enter
    tp_press u
    tp_press r
    tp_wait_file "$log" 20 || tp_fail "the emulator did not run"
    tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
    tp_alive || tp_fail "tankplot.exe did not come back"
    printf '%s\n' "$game_windows" "$arg0" -noautoexec -c "mount c ." -c "c:" -c FALCON3.EXE -c exit |
        diff - <(tr -d '\r' <"$log") || tp_fail "the emulator ran elsewhere or with other arguments"
    grep -q $'^CALL Falcon3\r$' "$work/game/TANKTEMP.BAT" || tp_fail "TANKTEMP.BAT does not call the game"
    [ ! -e "$work/game/planted.txt" ] || tp_fail "Falcon3.bat ran in place of the game"
    grep -q $'^Tankplot /O \r$' "$work/game/TANKTEMP.BAT" || tp_fail "TANKTEMP.BAT does not start Tankplot again"
}

tpw_start "$work/game" TANKPLOT_DOSBOX="$(tpw_windows_path "$work/emulator/stub.exe")" \
    STUB_LOG="$(tpw_windows_path "$work/stub.log")" /O
run_falcon stub.exe
tp_kill

tpw_start "$work/game" WINEPATH="$(tpw_windows_path "$work/path")" STUB_LOG="$(tpw_windows_path "$work/stub.log")" /O
run_falcon dosbox.exe
tp_kill

installed="$WINEPREFIX/drive_c/Program Files/DOSBox Staging"
mkdir -p "$installed"
cp "$work/emulator/stub.exe" "$installed/dosbox.exe"
tpw_start "$work/game" STUB_LOG="$(tpw_windows_path "$work/stub.log")" /O
run_falcon dosbox.exe
rm -r "$installed"

# No emulator at all: the message stays until a key, then the batch file goes on.
rm -f "$work/stub.log"
tp_press Enter
tp_press u
tp_press r
tp_expect "FALCON3.EXE is a DOS program and needs DOSBox to run on Windows;" 20
tp_expect "install DOSBox (www.dosbox.com), or name it in TANKPLOT_DOSBOX."
tp_expect "Press any key to continue . . ."
sleep 1
tp_shows "needs DOSBox to run on Windows" || tp_fail "the message did not stay"
tp_press Space
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
[ ! -e "$work/stub.log" ] || tp_fail "an emulator ran"
# Back in the report, the program ends as ever.
tp_press Enter
tp_press f
tp_press x
[ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit did not end with status 0"
echo "ok: Run Falcon through the emulator and back under wine"
