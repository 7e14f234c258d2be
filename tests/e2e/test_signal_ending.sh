#!/usr/bin/env bash
# SIGTERM and SIGHUP (the terminal window closed) while a screen waits for a key end the
# program as File Exit does, without the farewell line: the work file is gone, TANKPLOT.CFG
# is written, the terminal is restored and the status is 128 + the signal's number.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir signal_ending
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.3

# signal, keys that open the screen that waits, a text it shows, the status
for run in "TERM ac Select%a%Campaign 143" "HUP fk default%pilots 129"; do
    read -r sig keys shown want <<<"$run"
    shown=${shown//%/ }
    game="$work/game-$sig"
    tp_copy_sample "$build" "$game"
    tp_start_shell -d "$game" || tp_fail "no shell prompt"
    tp_type "$(printf '%q' "$tankplot") /O /NOTHING; echo \"status=\$?\""
    tp_keys Enter
    tp_expect "  File  Analysis  Report  Utilities  Data  Model"
    tp_press a
    tp_press c
    tp_expect "Select a Campaign"
    tp_press Enter
    tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
    tp_press Enter
    for ((i = 0; i < ${#keys}; i++)); do tp_press "${keys:i:1}"; done
    tp_expect "$shown"
    [ -f "$game/workyeah.tmp" ] || tp_fail "$sig: no work file while the report is shown"
    pane_pid=$(tp_tmux display-message -p -t "$TP_SESSION" '#{pane_pid}')
    prog_pid=$(pgrep -f -n -P "$(pgrep -P "$pane_pid" | head -1)" tankplot || true)
    [ -n "$prog_pid" ] || tp_fail "$sig: no program process"
    kill -s "$sig" "$prog_pid"
    tp_wait "status=$want" 10 || tp_fail "$sig: the status is not $want"
    [ "$(tp_tmux display-message -p -t "$TP_SESSION" '#{alternate_on}')" = 0 ] || tp_fail "$sig: still on the alternate screen"
    [ ! -e "$game/workyeah.tmp" ] || tp_fail "$sig: the work file is still there"
    [ "$(sed -n 6p "$game/TANKPLOT.CFG" | tr -d '\r')" = SQUAD1.CAM ] || tp_fail "$sig: TANKPLOT.CFG was not written"
    tp_type "echo after-$sig"
    tp_keys Enter
    tp_wait "after-$sig" 5 || tp_fail "$sig: typed text is not echoed"
    tp_kill
done
echo "ok: SIGTERM and SIGHUP end as File Exit does"
