#!/usr/bin/env bash
# The report follows the game's files under wine as on Linux: a campaign report is shown,
# SQUAD1.CAM is rewritten with a route one leg longer, and the screen and the work file show
# the new report without a key, the same as a fresh start of tankplot.exe gives.
#   test_reports_live.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_live
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4

# The game directory and, aside, the same campaigns with one more leg for flight 1 of SQUAD1,
# written by the Windows build's own tp-gamefile.exe.
mkdir "$work/game" "$work/longer"
cat "$source_dir/tools/sample/campaigns.txt" "$source_dir/tools/sample/names.txt" >"$work/sample.txt"
awk '{ print } $0 == "wp 8000 9000 80 450 0" && !done { print "wp 5000 4000 80 450 0"; done = 1 }' \
    "$work/sample.txt" >"$work/longer.txt"
! cmp -s "$work/sample.txt" "$work/longer.txt" || tp_fail "the longer route was not made"
tpw_run "$work" "$build/tools/tp-gamefile.exe" -o game sample.txt >/dev/null
tpw_run "$work" "$build/tools/tp-gamefile.exe" -o longer longer.txt >/dev/null
[ -s "$work/game/SQUAD1.CAM" ] || tp_fail "tp-gamefile.exe wrote no SQUAD1.CAM"
cmp -s "$work/game/SQUAD1.CAM" "$work/longer/SQUAD1.CAM" && tp_fail "the two campaign files are the same"
printf '\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n' >"$work/game/TANKPLOT.CFG"

tpw_start "$work/game" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 20
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
cp "$work/game/workyeah.tmp" "$work/before.tmp"

# The game rewrites the campaign file.
cp "$work/longer/SQUAD1.CAM" "$work/game/SQUAD1.CAM"
tp_wait "SQUAD1.CAM changed: report rebuilt." 5 || tp_fail "no rebuild within 5 seconds"
tp_until 3 test -n "$(cmp -s "$work/game/workyeah.tmp" "$work/before.tmp" || echo changed)" \
    || tp_fail "the work file was not rewritten"
cp "$work/game/workyeah.tmp" "$work/live.tmp"
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing" 6
tp_screen | sed -n 1,24p >"$work/live.screen"

# A fresh start analyses the remembered campaign from the longer route: the same report.
tp_press Enter
tp_press f
tp_press x
[ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit did not end with status 0"
tp_kill
tpw_start "$work/game" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 20
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
cmp "$work/game/workyeah.tmp" "$work/live.tmp" || tp_fail "the rebuilt work file is not a fresh start's"
tp_screen | sed -n 1,24p | diff "$work/live.screen" - || tp_fail "the rebuilt screen is not a fresh start's"
echo "ok: live rebuild under wine"
