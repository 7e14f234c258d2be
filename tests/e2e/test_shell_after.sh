#!/usr/bin/env bash
# /AFTER: the program runs the executable script "after" when it ends, in the same terminal.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir after
work="$TP_WORK"
printf '#!/bin/sh\necho "after ran with [$*]"\ntouch "%s/after-ran"\n' "$work" >"$work/after"
chmod +x "$work/after"
# shellcheck disable=SC2034  # read by tp_press
TP_PAUSE=0.2

tp_start -d "$work" "$tankplot" /O /after
tp_expect "  File  Analysis  Report  Utilities  Data  Model"
tp_press f
tp_keys x
tp_expect "after ran with []"
tp_wait_exit || tp_fail "the program did not end"
[ -f "$work/after-ran" ] || tp_fail "after did not run"
echo "ok: exit command"
