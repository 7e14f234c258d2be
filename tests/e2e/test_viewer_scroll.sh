#!/usr/bin/env bash
# In the real terminal, the detailed report of the remembered campaign: after 30 presses of
# Down, after PgDn and Up, and after End, the screen the terminal shows (text and colours) is
# the one a full repaint gives (a blank's foreground aside), the scroll bar has its arrows at both ends and one thumb, and
# the blanks of the line scrolled in are black on grey like the rest of the report.
# With a third argument "screen", the program runs in GNU screen (skipped without it), reached
# as over ssh: TERM=screen-256color-bce and no STY.
set -euo pipefail
export LC_ALL=C.UTF-8  # characters, not bytes, in the screen's rows
tankplot="$(realpath "$1")"
build="$2"
inside="${3:-}"
if [ "$inside" = screen ] && ! command -v screen >/dev/null 2>&1; then
    echo "skipped: screen is not installed"
    exit 0
fi
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir scroll
work="$TP_WORK"
tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
printf '\r\nHiFi/Complex\r\nDetailed\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n5\r\n' >"$work/game/TANKPLOT.CFG"

if [ "$inside" = screen ]; then
    printf 'defbce on\ndefutf8 on\nstartup_message off\n' >"$work/screenrc"
    tp_start -d "$work/game" screen -c "$work/screenrc" \
        env -u STY TERM=screen-256color-bce LANG=C.UTF-8 LC_ALL=C.UTF-8 "$tankplot" /O
else
    tp_start -d "$work/game" "$tankplot" /O
fi
tp_expect "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
first="$(tp_row 5)"

# The repaint the program makes when the terminal changes size (wider, then back).
repainted() {
    tp_tmux resize-window -t "$TP_SESSION" -x 81 -y 25
    sleep 0.5
    tp_tmux resize-window -t "$TP_SESSION" -x 80 -y 25
    sleep 0.5
    tp_screen
    tp_look
}
bar() {  # column 80 of the list's rows
    local line out=""
    while IFS= read -r line; do out+="${line:79:1}"; done < <(tp_screen | sed -n 5,23p)
    printf '%s' "$out"
}
check() {
    local what="$1" drawn
    drawn="$(tp_screen; tp_look)"
    [[ "$(bar)" =~ ^↑░*█░*↓$ ]] || tp_fail "$what: the scroll bar is $(bar)"
    [ "$(tp_attrs_at 23 1)" = "0 0 0 0 30 47" ] || tp_fail "$what: the frame on row 23 is $(tp_attrs_at 23 1)"
    [ "$(tp_attrs_at 23 79 | cut -d' ' -f6)" = 47 ] || tp_fail "$what: a blank of row 23 is $(tp_attrs_at 23 79)"
    local again
    again="$(repainted)"
    [ "$drawn" = "$again" ] || tp_fail "$what: the screen differs from its repaint:
$(diff <(echo "$drawn") <(echo "$again"))"
}

TP_PAUSE=0.05
for _ in $(seq 30); do tp_press Down; done
sleep 0.3
[ "$(tp_row 5)" != "$first" ] || tp_fail "Down did not scroll"
thumb="$(bar)"
[ "${thumb:1:1}" = "░" ] || tp_fail "the thumb did not move down: $(bar)"
check "30 presses of Down"
tp_press NPage
for _ in $(seq 5); do tp_press Up; done
sleep 0.3
check "PgDn and Up"
tp_press End
sleep 0.3
check "End"
echo "viewer scroll e2e passed"
