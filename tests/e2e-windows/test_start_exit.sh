#!/usr/bin/env bash
# tankplot.exe under wine: a console of 80 x 20 that cannot grow is refused with the Windows
# ways to make it bigger, and waits for a key before its window closes; one of 80 x 24 runs it. In an 80 x 25 console, a start in a game directory whose settings
# remember a campaign shows its report at once; a second start there is refused; F2 gives the
# detailed report, Home and End move through it; File, Exit removes the work file and writes
# TANKPLOT.CFG, the same bytes as the Linux build writes after the same keys. A console control
# event (Ctrl-Break, or Ctrl-C sent from outside) ends it as File Exit does, with status 130.
#   test_start_exit.sh TANKPLOT.EXE WINDOWS-BUILD [LINUX-BUILD]
set -euo pipefail
TPW_EXE="$(realpath "$1")"
build="$(realpath "$2")"
linux_build="${3:+$(realpath "$3")}"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_start
work="$TP_WORK"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.4

# Settings as a player left them: HiFi/Complex, Summary, SQUAD1.CAM analysed last.
remembered=$'\r\nHiFi/Complex\r\nSummary\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n'
# After F2 the report kind is Detailed; line 4 is written empty, the rest as read.
expected=$'\r\nHiFi/Complex\r\nDetailed\r\n\r\n\r\nSQUAD1.CAM\r\n 5\r\n'
tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory in the Windows build"
printf '%s' "$remembered" >"$work/game/TANKPLOT.CFG"

tp_start -y 20 -d "$work/game" env WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all wine "$TPW_EXE" /O
tp_expect "Tankplot needs a terminal of at least 80 x 24; this one is 80 x 20." 20
tp_expect "Make it at least 80 x 24 (set Layout, Window Size in the console window's"
tp_expect "Properties, or type mode con: cols=80 lines=25), then start Tankplot again."
# wine's console in tmux is the program's alone, as a double-clicked program's window is: the
# error waits for a key before the window could close.
tp_expect "Press any key to close this window."
sleep 1
tp_alive || tp_fail "the error end did not wait for a key"
tp_press Space
[ "$(tp_exit_status 10)" = 1 ] || tp_fail "a console too small did not end with status 1"
cmp -s "$work/game/TANKPLOT.CFG" <(printf '%s' "$remembered") || tp_fail "a refused start changed TANKPLOT.CFG"
tp_kill

# An 80 x 24 console runs it, the info line on row 24.
tp_start -y 24 -d "$work/game" env WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all wine "$TPW_EXE" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 20
tp_expect_row 24 "  Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
tp_press Enter
tp_press f
tp_press x
[ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit at 80 x 24 did not end with status 0"
tp_kill
printf '%s' "$remembered" >"$work/game/TANKPLOT.CFG"

tpw_start "$work/game" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 20
tp_expect "Enter for Menu      : F2 for Detailed Fuel     : F3 for Waypoint Timing"
[ -s "$work/game/workyeah.tmp" ] || tp_fail "no work file while the report is shown"

# A second start in the same directory says so and touches nothing.
snapshot() { (cd "$work/game" && find . -printf '%p %s %T@\n' | sort); }
before="$(snapshot)"
set +e
tpw_run "$work/game" "$TPW_EXE" /O </dev/null >"$work/second.out" 2>&1
status=$?
set -e
second="$(tr -d '\r' <"$work/second.out")"
[ "$second" = "Tankplot is already running in this directory." ] || tp_fail "a second start said: $second"
[ "$(snapshot)" = "$before" ] || tp_fail "a second start touched the game directory"
[ "$status" = 1 ] || tp_fail "a second start ended with status $status"

tp_press F2
tp_expect "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
tp_expect "Enter for Menu      : F2 for Waypoint Timing   : F3 for Summary Fuel"
tp_shows "There are 2 Flights on this Mission." || tp_fail "the report does not start at its top"
tpw_end
tp_expect_gone "There are 2 Flights on this Mission."
tpw_home
tp_expect "There are 2 Flights on this Mission."

tp_press Enter
tp_press f
tp_press x
[ "$(tp_exit_status 15)" = 0 ] || tp_fail "File, Exit did not end with status 0"
[ ! -e "$work/game/workyeah.tmp" ] || tp_fail "the work file was left"
cmp -s "$work/game/TANKPLOT.CFG" <(printf '%s' "$expected") || {
    od -c "$work/game/TANKPLOT.CFG" >&2
    tp_fail "TANKPLOT.CFG is not the seven lines of the settings"
}

# The console's Ctrl-C event while the report is shown: the settings written, the work file
# removed, status 128 + SIGINT.
printf '%s' "$remembered" >"$work/game/TANKPLOT.CFG"
tp_kill
tpw_start "$work/game" /O
tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM" 20
tp_press F2
tp_expect "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
tpw_signal INT tankplot.exe || tp_fail "no tankplot.exe process to signal"
[ "$(tp_exit_status 15)" = 130 ] || tp_fail "the control event did not end with status 130"
[ ! -e "$work/game/workyeah.tmp" ] || tp_fail "the control event left the work file"
cmp -s "$work/game/TANKPLOT.CFG" <(printf '%s' "$expected") || tp_fail "the control event did not write the settings"

# The Linux build, the same keys from the same start: the same bytes.
if [ -x "$linux_build/tankplot" ]; then
    tp_kill
    mkdir "$work/linux"
    cp -a "$work/game/." "$work/linux/"
    printf '%s' "$remembered" >"$work/linux/TANKPLOT.CFG"
    tp_start -d "$work/linux" "$linux_build/tankplot" /O
    tp_expect "Summary Analysis:  Fuel Required for SQUAD1.CAM"
    tp_press F2
    tp_expect "Detailed Analysis:  Fuel Required for SQUAD1.CAM"
    tp_press Enter
    tp_press f
    tp_press x
    [ "$(tp_exit_status 10)" = 0 ] || tp_fail "the Linux build did not end with status 0"
    cmp "$work/linux/TANKPLOT.CFG" "$work/game/TANKPLOT.CFG" || tp_fail "the two builds wrote different settings"
else
    echo "note: no Linux build at '$linux_build': TANKPLOT.CFG checked against the rule only"
fi
echo "ok: start, second start, F2, Home, End, File Exit, a control event under wine"
