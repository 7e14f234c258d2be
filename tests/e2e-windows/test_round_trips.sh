#!/usr/bin/env bash
# Run Falcon under wine, from a cmd prompt in tmux, ten times over: each round trip comes back
# into the same tankplot.exe (one process, never one more waiting per trip) with the report of
# the remembered mission. An emulator that ends with an error, or a wrapper batch file that
# cmd.exe may not be given, says why and waits for a key; a .bat wrapper named in
# TANKPLOT_DOSBOX runs through cmd.exe. /NAME runs a batch file through cmd.exe at the end, and
# the prompt's code page and its buffer's size (the scroll-back) are what they were before.
#   test_round_trips.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v x86_64-w64-mingw32-gcc-posix >/dev/null || { echo "FAIL: no mingw-w64 C compiler" >&2; exit 1; }
tpw_workdir win_trips
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4

mkdir -p "$work/emulator" "$work/odd&dir"
cat >"$work/emulator/stub.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
/* Appends its DOS command (the argument after the third -c) to the file STUB_LOG names and
   ends with the status STUB_STATUS gives. */
int wmain(int argc, wchar_t** argv) {
    FILE* f = _wfopen(_wgetenv(L"STUB_LOG"), L"a");
    if (!f) return 3;
    fwprintf(f, L"%ls\n", argc > 7 ? argv[7] : L"?");
    fclose(f);
    const wchar_t* status = _wgetenv(L"STUB_STATUS");
    return status ? _wtoi(status) : 0;
}
C
x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/emulator/stub.exe" "$work/emulator/stub.c"
cat >"$work/emulator/conbuf.c" <<'C'
#include <stdio.h>
#include <string.h>
#include <windows.h>
/* "conbuf 150" makes the console's buffer 150 rows high; then it says the buffer's size. */
int main(int argc, char** argv) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (argc > 1 && GetConsoleScreenBufferInfo(out, &info)) {
        COORD size = {info.dwSize.X, (SHORT)atoi(argv[1])};
        SetConsoleScreenBufferSize(out, size);
    }
    if (!GetConsoleScreenBufferInfo(out, &info)) return 1;
    printf("buffer %dx%d\n", info.dwSize.X, info.dwSize.Y);
    return 0;
}
C
x86_64-w64-mingw32-gcc-posix -O1 -o "$work/emulator/conbuf.exe" "$work/emulator/conbuf.c"
conbuf_w="$(tpw_windows_path "$work/emulator/conbuf.exe")"
stub_w="$(tpw_windows_path "$work/emulator/stub.exe")"
printf '@echo off\r\n"%s" %%*\r\n' "$stub_w" >"$work/emulator/wrap.bat"
cp "$work/emulator/wrap.bat" "$work/odd&dir/wrap.bat"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory in the Windows build"
printf '\r\nHiFi/Complex\r\nTiming\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n' >"$work/game/TANKPLOT.CFG"
printf '\xb8\x00\x4c\xcd\x21' >"$work/game/FALCON3.EXE"
printf '@echo off\r\ncd > done.txt\r\nver >> done.txt\r\n' >"$work/game/DONE.BAT"
log="$work/stub.log"

count_tankplot() {
    local p n=0
    for p in /proc/[0-9]*; do
        [ "$(cat "$p/comm" 2>/dev/null)" = tankplot.exe ] || continue
        grep -qzx "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null && n=$((n + 1))
    done
    echo "$n"
}

tp_start -d "$work/game" env WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all STUB_LOG="$(tpw_windows_path "$log")" \
    TANKPLOT_DOSBOX="$(tpw_windows_path "$work/emulator/wrap.bat")" wine cmd
tp_expect ">" 20
tp_type $'chcp\r'
tp_expect "Active code page" 10
before="$(tp_screen | grep -o 'Active code page: [0-9]*' | tail -1)"
tp_type $'cls\r'
tp_type "$conbuf_w 150"$'\r'
tp_expect "buffer 80x150" 10
tp_type $'cls\r'
tp_type "$(tpw_windows_path "$TPW_EXE") /O /DONE"$'\r'
for trip in $(seq 1 10); do
    tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
    tp_press Enter
    tp_press u
    tp_press r
    tp_until 20 test "$(grep -c . "$log" 2>/dev/null || echo 0)" -ge "$trip" || tp_fail "trip $trip: the emulator did not run"
    tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
    [ "$(count_tankplot)" = 1 ] || tp_fail "trip $trip: $(count_tankplot) tankplot.exe processes"
done
[ "$(tr -d '\r' <"$log" | sort -u)" = FALCON3.EXE ] || tp_fail "the wrapper did not run FALCON3.EXE each time: $(cat "$log")"
tp_press Enter
tp_press f
tp_press x
tp_expect "$(tpw_windows_path "$work/game")>" 20
tp_until 10 test -s "$work/game/done.txt" || tp_fail "DONE.BAT did not run at the end"
grep -qi "$(tpw_windows_path "$work/game" | sed 's/\\/\\\\/g')" "$work/game/done.txt" || tp_fail "cd in DONE.BAT: $(cat "$work/game/done.txt")"
grep -qi "wine\|windows" "$work/game/done.txt" || tp_fail "ver in DONE.BAT: $(cat "$work/game/done.txt")"
tp_type $'cls\r'
tp_type "$conbuf_w"$'\r'
tp_expect "buffer 80x" 10
tp_shows "buffer 80x150" || tp_fail "the console's buffer was 80 x 150 before, $(tp_screen | grep -o 'buffer [0-9x]*') after"
tp_type $'cls\r'
tp_type $'chcp\r'
tp_expect "Active code page" 10
after="$(tp_screen | grep -o 'Active code page: [0-9]*' | tail -1)"
[ "$after" = "$before" ] || tp_fail "the code page was $before before, $after after"
tp_type $'exit\r'
tp_kill

# An emulator that ends with an error: said, and kept until a key.
tpw_start "$work/game" STUB_LOG="$(tpw_windows_path "$log")" STUB_STATUS=3 TANKPLOT_DOSBOX="$stub_w" /O
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
tp_press Enter
tp_press u
tp_press r
tp_expect "The emulator stub.exe ended with status 3." 20
tp_expect "Press any key to continue . . ."
sleep 1
tp_shows "ended with status 3" || tp_fail "the message did not stay"
tp_press Space
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
tp_kill

# A wrapper whose path holds "&" is not given to cmd.exe.
rm -f "$log"
tpw_start "$work/game" STUB_LOG="$(tpw_windows_path "$log")" \
    TANKPLOT_DOSBOX="$(tpw_windows_path "$work/odd&dir/wrap.bat")" /O
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
tp_press Enter
tp_press u
tp_press r
tp_expect "through cmd.exe" 20
tp_expect "Press any key to continue . . ."
tp_press Space
tp_expect "Waypoint Timing Analysis of SQUAD1.CAM" 20
[ ! -e "$log" ] || tp_fail "the wrapper with & in its path ran"
echo "ok: ten round trips in one tankplot.exe, the emulator's failures told, batch files through cmd.exe"
