#!/usr/bin/env bash
# The terminal goes away for real while the program shows its menu bar: the tmux server is
# killed under an interactive shell (a closed window, a dropped ssh), or a pty's master is
# closed, with and without the hangup reaching the program, and with the hangup repeated.
# Each time the program ends as a hangup ends it: the work file is gone, TANKPLOT.CFG holds
# the run's settings (the mission analysed) and the status is 129. A second signal while the
# program ends: a hangup is passed over, an interrupt or terminate ends the program at once.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$here/lib.sh"
tp_workdir terminal_closed
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.3

ended_as_hangup() {  # WHAT GAME STATUS [WANTED]
    [ "$3" = "${4:-exit 129}" ] || tp_fail "$1: ended with $3, not ${4:-exit 129}"
    [ ! -e "$2/workyeah.tmp" ] || tp_fail "$1: the work file is still there"
    [ -f "$2/TANKPLOT.CFG" ] || tp_fail "$1: TANKPLOT.CFG was not written"
    [ "$(sed -n 6p "$2/TANKPLOT.CFG" | tr -d '\r')" = SQUAD1.CAM ] || tp_fail "$1: TANKPLOT.CFG lacks the mission"
}

# The interactive shell passes its hangup on to the program; a subshell that ignores it keeps
# the status (the program takes its own signals).
for run in 1 2 3; do
    game="$work/tmux-$run"
    tp_copy_sample "$build" "$game"
    rm -f "$game/TANKPLOT.CFG"
    tp_start_shell -d "$game" || tp_fail "no shell prompt"
    tp_type "( trap '' HUP; $(printf '%q' "$tankplot") /O; echo \"exit \$?\" >STATUS )"
    tp_keys Enter
    tp_expect "  File  Analysis  Report  Utilities  Data  Model"
    tp_press a
    tp_press c
    tp_expect "Select a Campaign"
    tp_press Enter
    tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
    tp_press Enter
    [ -f "$game/workyeah.tmp" ] || tp_fail "tmux $run: no work file while the program runs"
    tp_tmux kill-server
    tp_until 10 test -s "$game/STATUS" || tp_fail "tmux $run: the program did not end"
    ended_as_hangup "tmux $run" "$game" "$(cat "$game/STATUS")"
done

pty_end() {  # NAME MODE: the game directory's path, then how the program ended
    game="$work/$1"
    tp_copy_sample "$build" "$game"
    rm -f "$game/TANKPLOT.CFG"
    status="$(timeout 60 python3 "$here/pty_end.py" "$tankplot" "$game" "$2")" || tp_fail "$1: $status"
}

for mode in leader quiet repeat; do
    pty_end "pty-$mode" "$mode"
    ended_as_hangup "pty $mode" "$game" "$status"
done

# Two signals at once: the terminate's handler runs first and the other comes during its ending.
pty_end term-hup signals:HUP,TERM
ended_as_hangup "a hangup while a terminate ends it" "$game" "$status" "exit 143"
pty_end int-hup signals:HUP,INT
ended_as_hangup "a hangup while an interrupt ends it" "$game" "$status" "exit 130"
pty_end term-int signals:INT,TERM
[ "$status" = "signal 2" ] || tp_fail "an interrupt while a terminate ends it: ended with $status, not signal 2"
[ -f "$game/workyeah.tmp" ] || tp_fail "an interrupt while a terminate ends it: the ending went on"
echo "ok: a terminal that goes away ends the program as its hangup does"
