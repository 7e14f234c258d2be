#!/usr/bin/env bash
# A default xterm is 80 x 24 and refuses window operations: the program runs there at that size
# and is not asked to grow. An xterm below 80 x 24 that allows them is asked to grow, and File,
# Exit asks for its old size back. Needs xterm, Xvfb and xdotool; skipped without them.
# TP_SHOTS=DIR keeps a screenshot of the 80 x 24 screen there.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=xterm.sh
. "$(dirname "$0")/xterm.sh"
xt_needs xterm Xvfb xdotool
work="$(mktemp -d /tmp/tp_e2e_xterm_XXXXXX)"
trap 'xt_stop; rm -rf "$work"' EXIT
mkdir "$work/game"

xt_start "$work" 80x24 "$work/game" "$tankplot" /O
sleep 1.5
[ ! -e "$work/status" ] || xt_fail "the program ended at 80 x 24 with status $(cat "$work/status")"
xt_size_is "24 80" || xt_fail "the xterm is $(stty -F "$XT_TTY" size), not the 24 rows it had"
if [ -n "${TP_SHOTS:-}" ] && command -v import >/dev/null 2>&1; then
    import -window "$XT_WINDOW" "$TP_SHOTS/xterm-80x24.png" || true
fi
xdotool type --delay 150 fx
xt_until 10 test -s "$work/status" || xt_fail "File, Exit did not end the program"
[ "$(cat "$work/status")" = 0 ] || xt_fail "exit status $(cat "$work/status")"
xt_size_is "24 80" || xt_fail "the size changed at the end: $(stty -F "$XT_TTY" size)"
xt_stop
rm -f "$work/status" "$work/tty"

# Below 80 x 24 the window-size request stays, where the xterm takes it.
XT_WINDOW_OPS=1
xt_start "$work" 80x20 "$work/game" "$tankplot" /O
xt_until 5 xt_size_is "25 80" || xt_fail "the xterm is $(stty -F "$XT_TTY" size), not 25 rows of 80"
sleep 0.5
[ ! -e "$work/status" ] || xt_fail "the program ended at once with status $(cat "$work/status")"
xdotool type --delay 150 fx
xt_until 10 test -s "$work/status" || xt_fail "File, Exit did not end the program"
[ "$(cat "$work/status")" = 0 ] || xt_fail "exit status $(cat "$work/status")"
xt_until 5 xt_size_is "20 80" || xt_fail "the old size was not asked back: $(stty -F "$XT_TTY" size)"
echo "ok"
