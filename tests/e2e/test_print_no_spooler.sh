#!/usr/bin/env bash
# Printing where the print spooler's programs cannot be run (a PATH without lpstat and lp):
# one box says so instead of the ready prompt, and the next key is back in the menu.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir no_spooler
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.3

mkdir -p "$work/nobin" "$work/game"
printf '1 Flight on this Mission.\r\n' >"$work/game/MYRUN.SAV"
tp_start -d "$work/game" env PATH="$work/nobin" "$tankplot" /O /S
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press Enter        # the File menu
tp_press l            # Load Saved Report File...
tp_expect "Select a Saved File"
tp_press Enter
tp_expect "Viewing Previously Saved File: MYRUN.SAV"
tp_press Enter        # back to the menu bar
tp_press Enter
tp_press p            # Print Report...
tp_expect "No print spooler: install cups-client,"
tp_expect "tankplot-report --pdf MYRUN.SAV"
tp_hides "Ready the printer" || tp_fail "the ready prompt came too"
tp_press Space
tp_expect_gone "No print spooler"
tp_hides "Ready the printer" || tp_fail "a prompt followed the box"
tp_hides "The Printer Isn't Ready!" || tp_fail "the not-ready loop followed the box"
# Back in the menu: File opens with Enter and Exit ends the program.
tp_press Enter
tp_expect "Print Report..."
tp_press x
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end cleanly"
tp_kill

# A spooler without a default destination: one box that says how to choose one and names the
# loaded file to make a PDF of, then the menu again.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "no system default destination"\n' >"$work/bin/lpstat"
printf '#!/bin/sh\ncat >/dev/null\n' >"$work/bin/lp"
chmod +x "$work/bin/lpstat" "$work/bin/lp"
tp_start -d "$work/game" env PATH="$work/bin:/usr/bin:/bin" "$tankplot" /O /S
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press Enter
tp_press l
tp_expect "Select a Saved File"
tp_press Enter
tp_expect "Viewing Previously Saved File: MYRUN.SAV"
tp_press Enter
tp_press Enter
tp_press p
tp_expect "No default printer: choose one with lpoptions -d NAME,"
tp_expect "tankplot-report --pdf MYRUN.SAV"
tp_hides "Ready the printer" || tp_fail "the ready prompt came with the box"
tp_press Space
tp_expect_gone "No default printer"
tp_hides "The Printer Isn't Ready!" || tp_fail "the not-ready loop followed the box"
tp_press Enter
tp_expect "Print Report..."
tp_press x
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end cleanly"
echo "ok: no spooler or no destination, one box, back to the menu"
