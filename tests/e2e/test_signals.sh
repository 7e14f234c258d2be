#!/usr/bin/env bash
# The terminal is restored when the program is ended by SIGINT, SIGTERM, SIGHUP, or dies of
# SIGSEGV or SIGABRT: the shell afterwards echoes typed text and is back on the normal screen.
set -u
tankplot="$1"
. "$(dirname "$0")/lib.sh"
dir=$(mktemp -d)
trap 'tp_kill; rm -rf "$dir"' EXIT

for sig in INT TERM HUP SEGV ABRT; do
    tp_start -d "$dir" env PS1='$ ' bash --norc --noprofile -i
    tp_wait '$' 5 || tp_fail "no shell prompt"
    tp_type "$(printf '%q' "$tankplot") /O"
    tp_keys Enter
    tp_wait "Tankplot 2.0: File Operations and Printing." 10 || tp_fail "$sig: the menu bar did not show"
    # The pane runs a wrapper, the wrapper the interactive shell, the shell the program.
    pane_pid=$(tp_tmux display-message -p -t "$TP_SESSION" '#{pane_pid}')
    shell_pid=$(pgrep -P "$pane_pid" | head -1)
    prog_pid=$(pgrep -P "$shell_pid" -x tankplot | head -1)
    [ -n "$prog_pid" ] || tp_fail "$sig: no program process"
    [ "$(tp_tmux display-message -p -t "$TP_SESSION" '#{alternate_on}')" = 1 ] || tp_fail "$sig: not on the alternate screen while running"
    kill -s "$sig" "$prog_pid"
    for _ in $(seq 50); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$prog_pid" 2>/dev/null && tp_fail "$sig: the program is still running"
    tp_type "echo signal-$sig-done"
    tp_wait "echo signal-$sig-done" 5 || tp_fail "$sig: typed text is not echoed"
    tp_keys Enter
    tp_wait_gone "Tankplot 2.0:" 5 || tp_fail "$sig: the program's screen is still shown"
    # The command's output appears on a line of its own (the typed line shows the command too).
    [ "$(tp_screen | grep -c "signal-$sig-done")" -ge 2 ] || tp_fail "$sig: the shell did not run the typed command"
    [ "$(tp_tmux display-message -p -t "$TP_SESSION" '#{alternate_on}')" = 0 ] || tp_fail "$sig: still on the alternate screen"
    tp_kill
done
echo "terminal restored after INT TERM HUP SEGV ABRT"
