# shellcheck shell=bash
# Helpers for end-to-end tests in a real xterm on a display of its own (Xvfb). Source this file.
#
#   xt_needs TOOL...              exits 0 with "skipped: ..." when a tool is missing
#   xt_start WORK COLSxROWS DIR COMMAND...
#                                 starts Xvfb and an xterm that runs COMMAND in DIR; WORK is a
#                                 scratch directory the caller owns. A default xterm refuses
#                                 window operations; XT_WINDOW_OPS=1 allows them.
#                                 Sets XT_TTY (the xterm's terminal) and XT_WINDOW; XT_XTERM_ARGS
#                                 (an array) adds arguments to xterm. The status of COMMAND
#                                 goes to WORK/status.
#   xt_stop                       ends the xterm and Xvfb (the caller's EXIT trap calls it)
#   xt_until SECONDS COMMAND...   runs COMMAND every 0.1 s until it succeeds; 1 on timeout
#   xt_size_is "ROWS COLS"        0 when the xterm's terminal has that size
#   xt_fail MESSAGE               prints MESSAGE and exits 1

XT_XVFB="" XT_TERM_PID="" XT_TTY="" XT_WINDOW=""
XT_XTERM_ARGS=()
XT_WINDOW_OPS=0

xt_needs() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 0
        fi
    done
}

xt_fail() {
    echo "FAIL: $1" >&2
    exit 1
}

xt_until() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

xt_stop() {
    [ -z "$XT_TERM_PID" ] || kill "$XT_TERM_PID" 2>/dev/null || true
    [ -z "$XT_XVFB" ] || kill "$XT_XVFB" 2>/dev/null || true
    XT_TERM_PID="" XT_XVFB=""
}

xt_size_is() { [ "$(stty -F "$XT_TTY" size 2>/dev/null)" = "$1" ]; }

xt_start() {
    local work="$1" geometry="$2" dir="$3" display=""
    shift 3
    # A display of its own: Xvfb picks a free number and says which.
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    XT_XVFB=$!
    read -r -t 10 display <&3 || xt_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    exec 3<&-
    export DISPLAY=":$display"
    local ops=()
    [ "$XT_WINDOW_OPS" != 1 ] || ops=(-xrm 'XTerm*allowWindowOps: true')
    xterm -geometry "$geometry+0+0" "${ops[@]}" "${XT_XTERM_ARGS[@]}" -e sh -c \
        'tty >"$0/tty.new" && mv "$0/tty.new" "$0/tty"; cd "$1" && shift && "$@"; echo $? >"$0/status"; sleep 60' \
        "$work" "$dir" "$@" &
    XT_TERM_PID=$!
    xt_until 10 test -s "$work/tty" || xt_fail "xterm did not start"
    XT_TTY="$(cat "$work/tty")"
    XT_WINDOW="$(xdotool search --sync --pid "$XT_TERM_PID" | head -1)"
    [ -n "$XT_WINDOW" ] || xt_fail "no xterm window found"
    xdotool windowfocus --sync "$XT_WINDOW" 2>/dev/null || true
}
