#!/usr/bin/env bash
# In an 80 x 24 terminal: a campaign report in the one-row-shorter viewer, scrolled to its end,
# a menu list over it, the Weapon Selection table a row higher, and File, Exit.
# TP_SHOTS=DIR keeps the screens seen there as text.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
. "$here/lib.sh"
work="$(mktemp -d /tmp/tp_e2e_short_XXXXXX)"
trap 'tp_kill; rm -rf "$work"' EXIT
tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
keys() { tp_keys "$@"; sleep 0.3; }
# The text inside the viewer's frame and scroll bar on a row.
inside() { tp_row "$1" | LC_ALL=C.UTF-8 sed 's/^.//; s/.$//; s/[[:space:]]*$//'; }
inside_is() { [ "$(inside "$1")" = "$2" ]; }
shot() { [ -z "${TP_SHOTS:-}" ] || tp_screen >"$TP_SHOTS/$1.txt"; }
# A report line as the screen shows it: CP437 box characters as the UTF-8 ones, no trailing blanks.
line() { sed -n "${1}p" "$work/game/workyeah.tmp" | tr -d '\r' | iconv -f CP437 -t UTF-8 | sed 's/[[:space:]]*$//'; }

tp_start -x 80 -y 24 -d "$work/game" "$tankplot" /O /S
tp_expect_row 24 " Tankplot 2.0: File Operations and Printing."
keys Right Enter c
tp_expect "SQUAD1.CAM"
keys Enter
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect_row 24 "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
inside_is 5 "$(line 1)" || tp_fail "row 5 is not the report's first line: $(tp_row 5)"
inside_is 22 "$(line 18)" || tp_fail "row 22 is not the report's 18th line: $(tp_row 22)"
case "$(tp_row 23)" in └*┘) ;; *) tp_fail "row 23 is not the bottom frame: $(tp_row 23)" ;; esac
shot viewer
keys Down
tp_until 5 inside_is 22 "$(line 19)" || tp_fail "one row down does not show line 19 on row 22: $(tp_row 22)"
keys End
count="$(tr -d '\r' <"$work/game/workyeah.tmp" | wc -l)"
tp_until 5 inside_is 22 "$(line "$count")" || tp_fail "End does not show the last line on row 22: $(tp_row 22)"
case "$(tp_row 23)" in └*┘) ;; *) tp_fail "row 23 is not the bottom frame after End: $(tp_row 23)" ;; esac
shot viewer-end
keys Enter            # the menu bar, on Analysis
keys Right Right Right Enter  # the Data list
tp_expect "Formations"
shot menu
keys Down Enter       # Weapons & Targets
tp_expect "Weapon Selection"
tp_expect_row 24 " Tankplot 2.0: Choose the Proper Weapon for the Job."
tp_shows "See the Falcon manuals for more information.  Hit any key." || tp_fail "the table's last line is hidden"
shot weapons
keys Space
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
keys Escape           # back on the bar from the viewer: File, Exit
keys Enter
tp_wait "  File  Analysis" 5 || true
keys Home Enter x
status="$(tp_exit_status 10)" || tp_fail "File, Exit did not end the program"
[ "$status" = 0 ] || tp_fail "exit status $status"
echo "ok"
