#!/usr/bin/env bash
# An 80 x 24 xterm that allows window operations is asked to grow: the program starts at 80 x 25,
# and File, Exit asks for the 24 rows back. Needs xterm, Xvfb and xdotool; skipped without them.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=xterm.sh
. "$(dirname "$0")/xterm.sh"
xt_needs xterm Xvfb xdotool
work="$(mktemp -d /tmp/tp_e2e_xterm_XXXXXX)"
trap 'xt_stop; rm -rf "$work"' EXIT

mkdir "$work/game"
xt_start "$work" 80x24 "$work/game" "$tankplot" /O
xt_until 5 xt_size_is "25 80" || xt_fail "the xterm is $(stty -F "$XT_TTY" size), not 25 rows of 80"
sleep 0.5
[ ! -e "$work/status" ] || xt_fail "the program ended at once with status $(cat "$work/status")"

xdotool type --delay 150 fx
xt_until 10 test -s "$work/status" || xt_fail "File, Exit did not end the program"
[ "$(cat "$work/status")" = 0 ] || xt_fail "exit status $(cat "$work/status")"
xt_until 5 xt_size_is "24 80" || xt_fail "the old size was not asked back: $(stty -F "$XT_TTY" size)"
echo "ok"
