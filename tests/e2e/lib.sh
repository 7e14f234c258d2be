# shellcheck shell=bash
# Helpers for end-to-end tests: run a command in a detached tmux session of exactly 80 x 25,
# type keys, wait for texts and read the screen. Source this file; each tp_start gets its own
# tmux server (a private socket), removed again by tp_kill (also at exit unless the test set
# its own EXIT trap, which should then call tp_kill).
#
#   tp_workdir NAME            a fresh directory /tmp/tp_e2e_NAME_XXXXXX as TP_WORK; an EXIT
#                              trap ends the tmux server and removes the directory
#   tp_copy_sample BUILD DIR   DIR (new) as a copy of the sample game directory as the build
#                              wrote it, untouched by any run of the program
#   tp_start [-x COLS] [-y ROWS] [-d DIR] COMMAND...   start COMMAND in a fresh session
#                              (a second start wants a tp_kill first, or the first server stays)
#   tp_start_shell [-x COLS] [-y ROWS] [-d DIR]   start an interactive bash (prompt "$ ") and wait
#                              for its prompt; 1 on timeout. Type commands into it with tp_type.
#   tp_keys KEY...             tmux key names: Enter Escape Up Down Left Right F1 BSpace C-c
#   tp_type TEXT               literal text
#   tp_press KEY...            tp_keys, then a pause of TP_PAUSE seconds (default 0.3)
#   tp_click ROW COL [right]   a mouse click (left button unless "right")
#   tp_wait TEXT [SECONDS]     wait until TEXT is on the screen (default 10 s); 1 on timeout
#   tp_wait_gone TEXT [SECONDS]
#   tp_wait_row N TEXT [SECONDS]   wait until row N (as tp_row gives it) is exactly TEXT
#   tp_expect TEXT [SECONDS]   tp_wait, or tp_fail "never shown: TEXT"
#   tp_expect_gone TEXT [SECONDS]  tp_wait_gone, or tp_fail "still shown: TEXT"
#   tp_expect_row N TEXT [SECONDS] tp_wait_row, or tp_fail "row N is not: TEXT"
#   tp_wait_file FILE [SECONDS]    wait until FILE exists and is not empty; 1 on timeout
#   tp_until SECONDS COMMAND...    run COMMAND every 0.1 s until it succeeds; 1 on timeout
#   tp_shows TEXT / tp_hides TEXT  0 if TEXT is / is not on the screen now
#   tp_screen                  the screen as text, 25 lines
#   tp_screen_colours          the screen with its colour escapes (capture-pane -e)
#   tp_row N                   screen row N (1-based), trailing blanks removed
#   tp_attrs_at ROW COL        the video attributes of a cell (1-based) as capture-pane -e
#                              gives them: "bold dim underline reverse fg bg", e.g. "0 0 1 1 39 49"
#   tp_look                    the screen as seen, colours included: one line per row, one word
#                              per cell (a blank's foreground, which is not seen, left out)
#   tp_alive                   0 while the command still runs
#   tp_wait_exit [SECONDS]     wait until the command has ended; 1 on timeout
#   tp_exit_status [SECONDS]   its exit status, once it has ended
#   tp_kill                    ends the session and its server, and waits (up to 5 s each)
#                              until the processes it ran have ended
#   tp_fail MESSAGE            prints MESSAGE and the screen, exits 1

TP_SOCKET="tp_e2e_$$_${RANDOM}"
TP_SESSION="tp"
TP_TERM="${TP_TERM:-xterm-256color}"

tp_workdir() {
    TP_WORK="$(mktemp -d "/tmp/tp_e2e_${1}_XXXXXX")" || return 1
    trap 'tp_kill; rm -rf "$TP_WORK"' EXIT
}

tp_copy_sample() {
    local pristine="$1/share/tankplot/sample"
    [ -f "$pristine/SQDNAMES.STR" ] || { echo "no sample game directory in $pristine" >&2; return 1; }
    cp -a "$pristine" "$2"
}

tp_tmux() { tmux -L "$TP_SOCKET" -f /dev/null "$@"; }

tp_start() {
    local cols=80 rows=25 dir
    dir="$(pwd)"
    TP_SOCKET="tp_e2e_$$_${RANDOM}"
    while [ $# -gt 0 ]; do
        case "$1" in
            -x) cols="$2"; shift 2 ;;
            -y) rows="$2"; shift 2 ;;
            -d) dir="$2"; shift 2 ;;
            *) break ;;
        esac
    done
    local cmd="" arg
    for arg in "$@"; do cmd+=" $(printf '%q' "$arg")"; done
    # The pane must outlive a command that ends at once, so the option is set before it runs.
    tp_tmux new-session -d -s "$TP_SESSION" -x "$cols" -y "$rows" -c "$dir" "sleep 600" || return 1
    tp_tmux set-option -t "$TP_SESSION" remain-on-exit on >/dev/null
    tp_tmux set-option -t "$TP_SESSION" window-size manual >/dev/null 2>&1
    tp_tmux resize-window -t "$TP_SESSION" -x "$cols" -y "$rows" >/dev/null 2>&1
    # tmux may drop the last output of a pane that dies at once; the command is followed by
    # an exit line and a wait, so its output stays readable and its status can be read.
    local after='s=$?; printf "\n[exit %s]\n" "$s"; exec sleep 600'
    tp_tmux respawn-pane -k -t "$TP_SESSION" -c "$dir" \
        "env TERM=$TP_TERM LANG=C.UTF-8 LC_ALL=C.UTF-8 sh -c $(printf '%q' "\"\$@\"; $after") sh$cmd" \
        || return 1
    [ -n "$(trap -p EXIT)" ] || trap tp_kill EXIT
}

tp_start_shell() {
    tp_start "$@" env PS1='$ ' bash --norc --noprofile -i || return 1
    tp_wait '$' 10
}

tp_keys() { tp_tmux send-keys -t "$TP_SESSION" "$@"; }
tp_type() { tp_tmux send-keys -t "$TP_SESSION" -l -- "$1"; }
# Keys followed by a pause, so that the program has taken them before the next ones come.
tp_press() { tp_keys "$@" && sleep "${TP_PAUSE:-0.3}"; }

# A mouse click at a screen position (1-based), as a terminal reports it (SGR mouse mode).
tp_click() {
    local row="$1" col="$2" button=0
    [ "${3:-left}" = right ] && button=2
    tp_type $'\e'"[<${button};${col};${row}M"
    tp_type $'\e'"[<${button};${col};${row}m"
}

tp_screen() { tp_tmux capture-pane -p -t "$TP_SESSION" 2>/dev/null; }
tp_screen_colours() { tp_tmux capture-pane -p -e -t "$TP_SESSION"; }

tp_row() { tp_screen | sed -n "${1}p" | sed 's/[[:space:]]*$//'; }

# The cells of the screen from row 1 to ROW through capture-pane -e: with COL, the attributes
# of that cell of ROW; without, every row as one word per cell, "bg" for a blank (its foreground
# is not seen) and "bold,dim,underline,reverse,fg,bg" for any other. The rows above count
# too: tmux writes only the changes, across the ends of rows.
tp_cells_() {
    tp_screen_colours | sed -n "1,${1}p" | LC_ALL=C awk -v row="$1" -v want="${2:-0}" '
        function sgr(list,   n, p, i, v) {
            n = split(list, p, ";")
            if (n == 0) { n = 1; p[1] = 0 }
            for (i = 1; i <= n; i++) {
                v = p[i] + 0
                if (v == 0) { b = d = u = r = 0; fg = 39; bg = 49 }
                else if (v == 1) b = 1
                else if (v == 2) d = 1
                else if (v == 4) u = 1
                else if (v == 7) r = 1
                else if (v == 22) b = d = 0
                else if (v == 24) u = 0
                else if (v == 27) r = 0
                else if (v == 38 || v == 48) { if (v == 38) fg = v ";" p[i + 2]; else bg = v ";" p[i + 2]; i += 2 }
                else if ((v >= 30 && v <= 39) || (v >= 90 && v <= 97)) fg = v
                else if ((v >= 40 && v <= 49) || (v >= 100 && v <= 107)) bg = v
            }
        }
        BEGIN { b = d = u = r = 0; fg = 39; bg = 49 }
        {
            col = 0; line = $0; out = ""
            while (length(line) > 0) {
                if (match(line, /^\033\[[0-9;]*m/)) {
                    sgr(substr(line, 3, RLENGTH - 3)); line = substr(line, RLENGTH + 1); continue
                }
                if (match(line, /^\033\[[0-9;?]*[A-Za-z]/) || match(line, /^\033[()][0-9A-Za-z]/)) {
                    line = substr(line, RLENGTH + 1); continue
                }
                c = substr(line, 1, 1); line = substr(line, 2)
                if (c == "\016" || c == "\017") continue    # line-drawing set in and out
                if (c >= "\200" && c <= "\277") continue    # inside a UTF-8 character
                ++col
                if (want == 0) out = out " " (c == " " && !r ? bg : b "," d "," u "," r "," fg "," bg)
                else if (col == want && NR == row) { print b, d, u, r, fg, bg; exit }
            }
            if (want == 0) print substr(out, 2)
        }'
}
tp_attrs_at() { tp_cells_ "$1" "$2"; }
tp_look() { tp_cells_ 1000; }

tp_shows() { tp_screen | grep -qF -- "$1"; }
tp_hides() { ! tp_shows "$1"; }
tp_row_is() { [ "$(tp_row "$1")" = "$2" ]; }

# Runs COMMAND every tenth of a second until it succeeds; 1 once SECONDS have passed.
tp_until() {
    local limit="$1" waited=0
    shift
    until "$@"; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -ge $((limit * 10)) ] && return 1
    done
    return 0
}

tp_wait() { tp_until "${2:-10}" tp_shows "$1"; }
tp_wait_gone() { tp_until "${2:-10}" tp_hides "$1"; }
tp_wait_row() { tp_until "${3:-10}" tp_row_is "$1" "$2"; }

tp_expect() { tp_wait "$@" || tp_fail "never shown: $1"; }
tp_expect_gone() { tp_wait_gone "$@" || tp_fail "still shown: $1"; }
tp_expect_row() { tp_wait_row "$@" || tp_fail "row $1 is not: $2"; }

tp_wait_file() { tp_until "${2:-10}" test -s "$1"; }

tp_alive() { ! tp_screen | grep -q '^\[exit [0-9]*\]$'; }
tp_ended() { ! tp_alive; }

# The exit status of the command once it has ended (waits up to SECONDS, default 10).
tp_exit_status() {
    tp_wait_exit "${1:-10}" || return 1
    tp_screen | sed -n 's/^\[exit \([0-9]*\)\]$/\1/p' | tail -1
}

tp_wait_exit() { tp_until "${1:-10}" tp_ended; }

# The processes of the session's panes and all they started.
tp_session_pids() {
    local roots
    roots="$(tp_tmux list-panes -a -F '#{pane_pid}' 2>/dev/null)" || return 0
    [ -n "$roots" ] || return 0
    ps -e -o pid=,ppid= | awk -v roots="$roots" '
        BEGIN { n = split(roots, r, "\n"); for (i = 1; i <= n; i++) keep[r[i]] = 1 }
        { parent[$1] = $2 }
        END {
            do { grew = 0; for (p in parent) if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; grew = 1 } } while (grew)
            for (p in keep) print p
        }'
}

# Ends the server; the program, told by the hangup, ends as File Exit does (removing its work
# file, writing TANKPLOT.CFG), so the test's directory is left alone until it has.
tp_kill() {
    local pids p waited
    pids="$(tp_session_pids)"
    # The hangup a closed terminal gives, at once rather than when the server gets to it.
    [ -z "$pids" ] || kill -HUP $pids 2>/dev/null || true
    tp_tmux kill-server >/dev/null 2>&1 || true
    for p in $pids; do
        waited=0
        while kill -0 "$p" 2>/dev/null && [ "$waited" -lt 50 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
    done
    return 0
}

tp_fail() {
    echo "FAIL: $1" >&2
    echo "---- screen ----" >&2
    tp_screen >&2 || true
    echo "----------------" >&2
    exit 1
}
