#!/usr/bin/env bash
# The Windows programs' command lines as cmd hands them over, under wine cmd /c: wildcards in
# tankplot-report's mission files expanded by the programs themselves (cmd expands nothing),
# sorted within a pattern, a pattern that matches nothing named; /? as -h; --game with a
# quoted folder that ends in a backslash; --sample's next command in cmd's form; a missing game
# found through a DOSBox configuration in %LOCALAPPDATA%\DOSBox.
#   test_command_line.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
report="$(dirname "$TPW_EXE")/tankplot-report.exe"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_cmdline
work="$TP_WORK"
tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory in the Windows build"
report_w="$(tpw_windows_path "$report")"
exe_w="$(tpw_windows_path "$TPW_EXE")"
game_w="$(tpw_windows_path "$work/game")"

# Runs a command line in cmd in the game directory: its standard output in $out, status in $status.
# The line goes in a batch file in cmd's code page (437): wine's own command line from Linux
# would escape its quotes.
in_cmd() {
    printf '@%s\r\n' "$1" | iconv -f UTF-8 -t CP437 >"$work/line.cmd"
    set +e
    out="$(cd "$work/game" && wine cmd /c "$(tpw_windows_path "$work/line.cmd")" </dev/null 2>"$work/err" | tr -d '\r')"
    status=${PIPESTATUS[0]}
    set -e
    err="$(tr -d '\r' <"$work/err")"
}

in_cmd "$report_w --json SQUAD*.CAM"
[ "$status" = 0 ] || tp_fail "SQUAD*.CAM ended with status $status: $err"
expanded="$out"
in_cmd "$report_w --json SQUAD1.CAM SQUAD2.CAM"
[ "$expanded" = "$out" ] || tp_fail "SQUAD*.CAM is not SQUAD1.CAM SQUAD2.CAM in that order"
# In the order given, each pattern sorted: the Red Flag missions, then the campaigns.
in_cmd "$report_w --kind summary REDFL?.FLA squad?.cam"
expanded="$out"
in_cmd "$report_w --kind summary REDFL1.FLA REDFL2.FLA SQUAD1.CAM SQUAD2.CAM"
[ "$expanded" = "$out" ] || tp_fail "REDFL?.FLA squad?.cam is not the four files in that order"
in_cmd "$report_w --json NOSUCH*.CAM SQUAD1.CAM"
[ "$status" = 1 ] || tp_fail "a pattern without files ended with status $status"
[ "$err" = "tankplot-report: NOSUCH*.CAM: no file matches this pattern" ] || tp_fail "a pattern without files said: $err"
[ -n "$out" ] || tp_fail "the file after the unmatched pattern was not written"

in_cmd "$exe_w /?"
[ "$status" = 0 ] || tp_fail "/? ended with status $status"
usage="$out"
in_cmd "$exe_w -h"
[ "$usage" = "$out" ] || tp_fail "/? does not give the usage of -h"
grep -q "^Usage: tankplot" <<<"$usage" || tp_fail "/? gave no usage: $usage"
grep -q "^See tankplot.txt" <<<"$usage" || tp_fail "the usage names no text file: $usage"

# --game "FOLDER\" /? : the quote ends the folder, /? is the next word.
in_cmd "$exe_w --game \"$game_w\\\" /?"
[ "$status" = 0 ] && [ "$out" = "$usage" ] || tp_fail "--game \"...\\\" took the next word in: $err"
mkdir -p "$work/try"
in_cmd "$exe_w --sample \"$(tpw_windows_path "$work/try")\\Mein Ördner\""
[ "$status" = 0 ] || tp_fail "--sample ended with status $status: $err"
grep -qxF "  cd /d \"$(tpw_windows_path "$work/try")\\Mein Ördner\" && tankplot /O" <<<"$out" ||
    tp_fail "--sample's next command is not cmd's: $out"
[ -f "$work/try/Mein Ördner/SQUAD1.CAM" ] || tp_fail "--sample did not copy into Mein Ördner"
mkdir -p "$work/local/DOSBox" "$work/dos/FALCON3" "$work/empty"
printf 'game' >"$work/dos/FALCON3/FALCON3.EXE"
printf '[autoexec]\r\nmount c %s\r\n' "$(tpw_windows_path "$work/dos")" >"$work/local/DOSBox/dosbox-0.74-3.conf"
printf '@set LOCALAPPDATA=%s\r\n@%s /S\r\n' "$(tpw_windows_path "$work/local")" "$exe_w" >"$work/line.cmd"
set +e
out="$(cd "$work/empty" && wine cmd /c "$(tpw_windows_path "$work/line.cmd")" </dev/null 2>&1 | tr -d '\r')"
set -e
grep -qxF "Your DOSBox configuration mounts C: on $(tpw_windows_path "$work/dos"); FALCON3.EXE is in $(tpw_windows_path "$work/dos/FALCON3"): tankplot --game $(tpw_windows_path "$work/dos/FALCON3")" <<<"$out" ||
    tp_fail "no hint from the DOSBox configuration in LOCALAPPDATA: $out"
echo "ok: wildcards, /?, a quoted folder's last backslash, --sample and the DOSBox hint in cmd under wine"
