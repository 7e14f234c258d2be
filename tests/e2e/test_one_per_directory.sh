#!/usr/bin/env bash
# One Tankplot per game directory: a second start there says so and ends with status 1
# before touching any file, the first goes on undisturbed; tankplot-report takes no lock; a
# killed Tankplot does not block the next start; the command run at exit may start Tankplot
# there again; while the game runs from Tankplot, the directory stays Tankplot's, so the way
# back into it is never refused.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$(realpath "$2")"
source_dir="$(realpath "$(dirname "$0")/../..")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir lock
work="$TP_WORK"
game="$work/game"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2
mkdir -p "$game" "$work/other"
"$build/tools/tp-gamefile" -o "$game" "$source_dir"/tools/sample/*.txt >/dev/null
snapshot() { (cd "$game" && find . -printf '%p %s %T@ %m\n' | sort); }

tp_start -d "$game" "$tankplot" /O
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
before="$(snapshot)"
set +e
second="$(cd "$game" && timeout 10 "$tankplot" /O </dev/null 2>&1)"
status=$?
set -e
[ "$status" = 1 ] || tp_fail "a second start ended with status $status"
[ "$second" = "Tankplot is already running in this directory." ] || tp_fail "a second start said: $second"
[ "$(snapshot)" = "$before" ] || tp_fail "a second start touched the game directory"
# Another directory is free, and tankplot-report reads the directory without a lock.
set +e
other="$(cd "$work/other" && timeout 10 "$tankplot" /O </dev/null 2>&1)"
set -e
[ "$other" = "Tankplot needs a terminal." ] || tp_fail "a start in another directory said: $other"
(cd "$game" && timeout 10 "$build/tankplot-report" SQUAD1.CAM >/dev/null) || tp_fail "tankplot-report was refused"

tp_press a c
tp_expect "Select a Campaign"
tp_press Enter
tp_expect "Fuel Required for SQUAD1.CAM"

# A Tankplot killed outright leaves no lock behind.
pane="$(tp_tmux display-message -p -t "$TP_SESSION" '#{pane_pid}')"
first="$(ps -o pid= --ppid "$pane" | tr -d ' ')"
[ -n "$first" ] || tp_fail "no Tankplot process under the pane"
kill -KILL "$first"
gone() { ! kill -0 "$first" 2>/dev/null; }
tp_until 5 gone || tp_fail "the killed program is still there"
tp_kill

# The command run at exit starts Tankplot in the same directory again: the first has let go.
printf '#!/bin/sh\nexec "%s" /O /S\n' "$tankplot" >"$game/again"
chmod +x "$game/again"
tp_start -d "$game" "$tankplot" /O /S /again
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press f
tp_keys x
tp_wait_gone "  File  Analysis  Report" 5 || true
tp_expect "  File  Analysis  Report  Utilities  Data  Model" 10
tp_hides "already running" || tp_fail "the exit command's Tankplot was refused"
tp_alive || tp_fail "the exit command's Tankplot ended"

# The game (here an emulator that waits to be let go) runs from Utilities, Run Falcon: a
# second start meanwhile is refused, and the first comes back into its report afterwards.
tp_kill
printf 'MZ' >"$game/FALCON3.EXE"
printf '#!/bin/sh\ntouch started\nwhile [ ! -e release ]; do sleep 0.1; done\n' >"$work/fake-dosbox"
chmod +x "$work/fake-dosbox"
tp_start -d "$game" env TANKPLOT_DOSBOX="$work/fake-dosbox" "$tankplot" /O
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press a c
tp_expect "Select a Campaign"
tp_press Enter
tp_expect "Fuel Required for SQUAD1.CAM"
tp_press Enter
tp_press u r
tp_until 10 test -e "$game/started" || tp_fail "the game did not start"
set +e
during="$(cd "$game" && timeout 10 "$tankplot" /O </dev/null 2>&1)"
status=$?
set -e
[ "$status" = 1 ] || tp_fail "a start while the game runs ended with status $status"
[ "$during" = "Tankplot is already running in this directory." ] || tp_fail "a start while the game runs said: $during"
touch "$game/release"
tp_expect "Fuel Required for SQUAD1.CAM" 10
tp_hides "already running" || tp_fail "the way back from the game was refused"
tp_alive || tp_fail "the program did not come back"
echo "ok: one Tankplot per directory"
