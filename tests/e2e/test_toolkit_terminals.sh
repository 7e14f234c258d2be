#!/usr/bin/env bash
# Terminals other than a colour UTF-8 one: a terminal that cannot place the cursor is refused
# with a plain line; a non-UTF-8 locale draws the boxes with the terminal's line-drawing set,
# not UTF-8 bytes; a terminal without colour or dim (vt100) still shows greyed menu items and
# the highlight differently from the selectable items beside them.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir terminals
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.3

# TERM=dumb: refused like an unknown terminal, nothing drawn.
TP_TERM=dumb tp_start -d "$work" "$tankplot" /O
status="$(tp_exit_status 10)" || tp_fail "the program did not end on TERM=dumb"
[ "$status" = "1" ] || tp_fail "exit status $status on TERM=dumb, expected 1"
tp_expect_row 1 "Tankplot cannot use this terminal (TERM=dumb)."
tp_shows "File  Analysis" && tp_fail "a menu bar was drawn on TERM=dumb"
tp_kill

# The C locale: the File list's frame in the line-drawing set (shift out, l q k, shift in).
tp_start -d "$work" env LANG=C LC_ALL=C "$tankplot" /O
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_press f
tp_expect "Load Saved Report File..."
top="$(tp_screen_colours | sed -n 2p)"
case "$top" in
    *$'\016lqqqqqqqqqqqqqqqqqqqqqqqqqqqk'*) ;;
    *) tp_fail "the list's top frame is not in the line-drawing set: $(printf '%q' "$top")" ;;
esac
tp_screen_colours | LC_ALL=C grep -q $'[\x80-\xff]' && tp_fail "UTF-8 bytes sent in the C locale"
tp_press Escape Escape
tp_kill

# vt100: no colour, no dim. Rows 3 to 5 of the File list: Load (selectable, highlighted first),
# Save and Print Report (greyed: no report yet).
TP_TERM=vt100 tp_start -d "$work" "$tankplot" /O
tp_expect_row 1 "  File  Analysis  Report  Utilities  Data  Model"
tp_press f
tp_expect "Load Saved Report File..."
tp_press Down Down Down Down  # Save, Print, Knee board, About: About is highlighted
tp_expect_row 25 " Tankplot 2.0: About Tankplot 2.0"
plain="$(tp_attrs_at 3 6)"   # "o" of Load, selectable
greyed="$(tp_attrs_at 4 6)"  # "a" of Save, greyed
[ -n "$plain" ] && [ -n "$greyed" ] || tp_fail "no attributes read"
[ "$plain" != "$greyed" ] || tp_fail "greyed and selectable items look alike: $plain"
tp_press Up Up Up Up  # back on Load
tp_expect_row 25 " Tankplot 2.0: Load a Report you've previously saved."
bar="$(tp_attrs_at 3 6)"
tp_press Down  # the greyed Save highlighted
tp_expect_row 25 " Tankplot 2.0: No report is active."
greyBar="$(tp_attrs_at 4 6)"
[ "$bar" != "$greyBar" ] || tp_fail "a highlighted greyed item looks like a highlighted selectable one: $bar"
[ "$bar" != "$plain" ] || tp_fail "the highlight bar does not show: $bar"
echo "ok"
