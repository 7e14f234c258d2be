#!/usr/bin/env bash
# File, Save in the real terminal: past MANM9999.SAV the proposal is the lowest free number and
# Enter saves under it; a DOS device name brings the window back; "name.sav" in lower case is
# taken.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir savenames
work="$TP_WORK"
printf 'old\r\n' >"$work/MANM0001.SAV"
printf 'old\r\n' >"$work/MANM9999.SAV"

tp_start -d "$work" "$tankplot" /O /S
tp_expect "File  Analysis"
tp_press Right Enter  # the Analysis list
tp_expect "Manual Flight Entry"
tp_press m
tp_expect "Manual Mission Entry"
tp_press Escape       # leave the calculator: its report is the one to save
tp_press Left Enter   # from Analysis on the bar to the File list
tp_expect "Save Report to File..."
tp_press s
tp_expect "Save File Name? (The name below is unused.)"
tp_expect "MANM0002.SAV"
tp_press Enter
tp_until 5 test -s "$work/MANM0002.SAV" || tp_fail "MANM0002.SAV was not saved"
[ "$(wc -l <"$work/MANM0002.SAV")" -eq 62 ] || tp_fail "MANM0002.SAV does not hold the 62 fields"
tp_expect_gone "Save File Name?"

tp_press Enter        # the File list again
tp_expect "Save Report to File..."
tp_press s
tp_expect "MANM0003.SAV"
tp_type "con"
tp_press Enter        # refused: the window is back with the proposal
tp_expect "MANM0003.SAV"
[ ! -e "$work/CON.SAV" ] || tp_fail "CON.SAV was written"
tp_type "myrun.sav"
tp_press Enter
tp_until 5 test -s "$work/MYRUN.SAV" || tp_fail "myrun.sav was not taken as MYRUN.SAV"

tp_press Enter
tp_expect "Exit"
tp_press x
tp_wait_exit || tp_fail "the program did not end"
echo ok
