#!/usr/bin/env bash
# Utilities, Run Falcon in a real terminal: a missing FALCON3.EXE gives its message and the
# program stays; the FALCON3.EXE that the check found runs in the emulator (here a stand-in
# that TANKPLOT_DOSBOX names) through TANKTEMP.BAT, never natively though it is a native
# script, and the program comes back by itself straight into the report of the campaign
# analysed before.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$(realpath "$2")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir run
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2

mkdir -p "$work/empty"
tp_start -d "$work/empty" "$tankplot" /O
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press u r
tp_expect "FALCON3.EXE cannot be found.  Hit any Key."
tp_press Space
tp_expect_gone "FALCON3.EXE cannot be found."
tp_expect " Tankplot 2.0: "
[ ! -e "$work/empty/TANKTEMP.BAT" ] || tp_fail "TANKTEMP.BAT written for a missing program"

tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
printf '#!/bin/sh\necho "native ran" >>"%s/game/native-ran"\n' "$work" >"$work/game/FALCON3.EXE"
chmod +x "$work/game/FALCON3.EXE"
printf '#!/bin/sh\necho "$7 ran" >>"%s/game/falcon-ran"\n' "$work" >"$work/fake-dosbox"
chmod +x "$work/fake-dosbox"
tp_kill
tp_start -d "$work/game" env TANKPLOT_DOSBOX="$work/fake-dosbox" "$tankplot" /O
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press a c
tp_expect "Select a Campaign"
tp_press Enter
tp_expect "Fuel Required for SQUAD1.CAM"
tp_press Enter
tp_press u r
tp_wait_file "$work/game/falcon-ran" 5 || tp_fail "FALCON3.EXE did not run"
tp_expect "Fuel Required for SQUAD1.CAM"
tp_alive || tp_fail "the program did not come back"
[ "$(cat "$work/game/falcon-ran")" = "FALCON3.EXE ran" ] || tp_fail "the emulator ran: $(cat "$work/game/falcon-ran")"
[ ! -e "$work/game/native-ran" ] || tp_fail "FALCON3.EXE ran natively"
grep -q "^CALL Falcon3" "$work/game/TANKTEMP.BAT" || tp_fail "TANKTEMP.BAT not left on disk"
grep -q "SQUAD1.CAM" "$work/game/TANKPLOT.CFG" || tp_fail "the mission was not remembered"
echo "ok: run Falcon and come back"
