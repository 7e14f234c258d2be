#!/usr/bin/env bash
# In a real xterm (TERM=xterm-256color, where a one-row scroll goes out as the terminal's own
# scroll): after 30 presses of Down, and after 5 of Up, the window looks exactly as it does
# after the program repaints the screen for a change of size. Needs xterm, Xvfb, xdotool and
# ImageMagick's import; skipped without them.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
# shellcheck source-path=SCRIPTDIR source=xterm.sh
. "$(dirname "$0")/xterm.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
xt_needs xterm Xvfb xdotool import
work="$(mktemp -d /tmp/tp_e2e_scroll_xterm_XXXXXX)"
trap 'xt_stop; rm -rf "$work"' EXIT
tp_copy_sample "$build" "$work/game" || xt_fail "no sample game directory"
printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n5\r\n' >"$work/game/TANKPLOT.CFG"

XT_XTERM_ARGS=(-tn xterm-256color -fa Monospace -fs 10)
# The repaint below resizes the window through the terminal: window operations allowed.
XT_WINDOW_OPS=1
xt_start "$work" 80x25 "$work/game" env LANG=C.UTF-8 LC_ALL=C.UTF-8 "$tankplot" /O

# The window's pixels once they have stayed the same for a second.
shot=0
settled() {
    local last="" now still=0
    for _ in $(seq 100); do
        shot=$((shot + 1))
        now="$work/shot$shot.ppm"
        import -window "$XT_WINDOW" "$now" 2>/dev/null
        if [ -n "$last" ] && cmp -s "$last" "$now"; then
            still=$((still + 1))
            if [ "$still" -ge 4 ]; then
                cp "$now" "$work/$1.ppm"
                return 0
            fi
        else
            still=0
        fi
        [ -z "$last" ] || rm -f "$last"
        last="$now"
        sleep 0.25
    done
    xt_fail "the window never settled"
}
repaint() {  # one column wider and back: the program draws the whole screen anew
    printf '\033[8;25;81t' >"$XT_TTY"
    xt_until 5 xt_size_is "25 81" || xt_fail "the xterm did not grow"
    sleep 0.5
    printf '\033[8;25;80t' >"$XT_TTY"
    xt_until 5 xt_size_is "25 80" || xt_fail "the xterm did not shrink back"
    settled "$1"
}
same() {
    cmp -s "$work/$1.ppm" "$work/$2.ppm" || {
        cp "$work/$1.ppm" "$work/$2.ppm" /tmp/ 2>/dev/null || true
        xt_fail "$3: the window differs from its repaint (kept in /tmp/$1.ppm and /tmp/$2.ppm)"
    }
}

settled start
for _ in $(seq 30); do xdotool key Down; sleep 0.05; done
settled down
cmp -s "$work/start.ppm" "$work/down.ppm" && xt_fail "Down did not scroll"
repaint down-repainted
same down down-repainted "30 presses of Down"
for _ in $(seq 5); do xdotool key Up; sleep 0.05; done
settled up
repaint up-repainted
same up up-repainted "5 presses of Up"
echo "ok"
