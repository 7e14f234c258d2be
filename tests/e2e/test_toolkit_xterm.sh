#!/usr/bin/env bash
# An 80 x 24 xterm that allows window operations is asked to grow: the program starts at 80 x 25,
# and File, Exit asks for the 24 rows back. Needs xterm, Xvfb and xdotool; skipped without them.
set -euo pipefail
tankplot="$(realpath "$1")"
for tool in xterm Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 0
    fi
done
work="$(mktemp -d /tmp/tp_e2e_xterm_XXXXXX)"
xvfb="" term=""
cleanup() {
    [ -z "$term" ] || kill "$term" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1" >&2
    exit 1
}
until_true() {  # SECONDS COMMAND...: every 0.1 s until COMMAND succeeds
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# A display of its own: Xvfb picks a free number and says which.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
display=""
read -r -t 10 display <&3 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"

mkdir "$work/game"
xterm -geometry 80x24+0+0 -xrm 'XTerm*allowWindowOps: true' -e sh -c \
    'tty >"$1/tty.new" && mv "$1/tty.new" "$1/tty"; cd "$1/game" && "$2" /O; echo $? >"$1/status"; sleep 30' \
    sh "$work" "$tankplot" &
term=$!
until_true 10 test -s "$work/tty" || fail "xterm did not start"
tty="$(cat "$work/tty")"
size_is() { [ "$(stty -F "$tty" size 2>/dev/null)" = "$1" ]; }
until_true 5 size_is "25 80" || fail "the xterm is $(stty -F "$tty" size), not 25 rows of 80"
sleep 0.5
[ ! -e "$work/status" ] || fail "the program ended at once with status $(cat "$work/status")"

window="$(xdotool search --sync --pid "$term" | head -1)"
[ -n "$window" ] || fail "no xterm window found"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool type --delay 150 fx
until_true 10 test -s "$work/status" || fail "File, Exit did not end the program"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
until_true 5 size_is "24 80" || fail "the old size was not asked back: $(stty -F "$tty" size)"
echo "ok"
