#!/usr/bin/env bash
# Printing from tankplot.exe under wine, where no printer is set up (wine's spooler knows
# printers only through a CUPS server, and none is reachable here): one box says so, instead
# of the ready prompt, and the next key is back in the menu; a printer that TANKPLOT_PRINTER
# names and that is not there is told by its name. What reaches a real printer cannot be shown
# under wine.
#   test_print_no_printer.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
TPW_EXE="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_print
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4
mkdir "$work/game"
printf '1 Flight on this Mission.\r\n' >"$work/game/MYRUN.SAV"

# Loads the saved report and asks to print it; the arguments: the lines of the box.
print_and_expect() {
    tp_expect "  File  Analysis  Report  Utilities  Data  Model" 20
    tp_press Enter  # the File menu
    tp_press l      # Load Saved Report File...
    tp_expect "Select a Saved File"
    tp_press Enter
    tp_expect "Viewing Previously Saved File: MYRUN.SAV"
    tp_press Enter  # the menu bar
    tp_press Enter
    tp_press p      # Print Report...
    local line
    for line in "$@"; do tp_expect "│ $line │"; done
    tp_hides "Ready the printer" || tp_fail "the ready prompt came too"
    tp_press Space
    tp_expect_gone "$1"
    tp_hides "Ready the printer" || tp_fail "a prompt followed the box"
    tp_hides "The Printer Isn't Ready!" || tp_fail "the not-ready loop followed the box"
    tp_press Enter
    tp_expect "Print Report..."
    tp_press x
    [ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit did not end with status 0"
    tp_kill
}

nowhere="CUPS_SERVER=$work/no-cups-here"
tpw_start "$work/game" "$nowhere" /O /S
print_and_expect "No printer is set up: add one in Windows Settings," "Printers, or name one in TANKPLOT_PRINTER         "
tpw_start "$work/game" "$nowhere" "TANKPLOT_PRINTER=Desk Jet" /O /S
print_and_expect 'TANKPLOT_PRINTER names "Desk Jet", which is no printer here.'
echo "ok: no printer under wine, one box, back to the menu"
