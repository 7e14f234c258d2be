# shellcheck shell=bash
# Helpers for the end-to-end tests of the Windows programs: tests/e2e/lib.sh's tmux session of
# 80 x 25 running tankplot.exe under wine, in a wine prefix of the test's own. Source this file
# after setting TPW_EXE (tankplot.exe); then
#
#   tpw_workdir NAME        tp_workdir NAME, and a fresh wine prefix in it (WINEPREFIX); an EXIT
#                           trap ends the tmux server and the prefix's wineserver and removes all
#   tpw_start DIR [VAR=VALUE...] [ARGS...]
#                           tankplot.exe ARGS started in DIR under wine, with the variables set
#   tpw_run DIR PROGRAM ARGS...   a Windows program run in DIR under wine outside tmux (its
#                           output on standard output, its status the status)
#   tpw_windows_path PATH   the path as the Windows programs see it (Z:\tmp\...)
#   tpw_home / tpw_end      Home and End in the sequences wine's console reads (it takes
#                           tmux's own \e[1~ and \e[4~ for no key)
#   tpw_signal SIGNAL NAME  sends SIGNAL to the processes of this prefix whose name is NAME
#                           (wine makes SIGINT the console's Ctrl-C event)
#
# What wine's console in a terminal cannot show: the mouse (it reads no mouse reports), a
# change of size while running (it reads the size once), Ctrl-C as a key (the terminal's
# interrupt stays on, and wine makes it a Ctrl-C event), the close button, logoff and
# shutdown (a hangup or SIGTERM ends wine's process without a console control event), and the
# console as it was before (wine does not repaint it when the program's buffer goes).

# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

tpw_workdir() {
    tp_workdir "$1" || return 1
    export WINEPREFIX="$TP_WORK/wine" WINEDEBUG=-all
    trap 'tp_kill; wineserver -k >/dev/null 2>&1 || true; rm -rf "$TP_WORK"' EXIT
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
}

tpw_start() {
    local dir="$1" vars=()
    shift
    while [ $# -gt 0 ] && [[ "$1" == [A-Za-z_]*=* ]]; do vars+=("$1"); shift; done
    tp_start -d "$dir" env WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all "${vars[@]}" wine "$TPW_EXE" "$@"
}

tpw_run() {
    local dir="$1"
    shift
    (cd "$dir" && wine "$@")
}

tpw_windows_path() {
    local p
    p="$(realpath -m "$1")"
    printf 'Z:%s' "${p//\//\\}"
}

tpw_home() { tp_type $'\e[H'; sleep "${TP_PAUSE:-0.3}"; }
tpw_end() { tp_type $'\e[F'; sleep "${TP_PAUSE:-0.3}"; }

tpw_signal() {
    local p sent=1
    for p in /proc/[0-9]*; do
        [ "$(cat "$p/comm" 2>/dev/null)" = "$2" ] || continue
        grep -qzx "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null || continue
        kill "-$1" "${p#/proc/}" && sent=0
    done
    return $sent
}
