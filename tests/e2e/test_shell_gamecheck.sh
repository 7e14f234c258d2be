#!/usr/bin/env bash
# The game check at start: messages as plain lines when FALCON3.EXE is missing or of another
# version; with "3.01" at either offset the program starts.
set -euo pipefail
tankplot="$(realpath "$1")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tp_workdir check
work="$TP_WORK"
cd "$work"

set +e
out="$("$tankplot" </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
[ "$out" = $'\nSorry, I can\'t find FALCON3.EXE!' ] || { echo "missing game: $out"; exit 1; }

# "3.01" at byte 421,984 or 422,248, counting the first byte as 1.
exe_with() { head -c "$1" /dev/zero >FALCON3.EXE; printf '%s' "$2" >>FALCON3.EXE; head -c 4096 /dev/zero >>FALCON3.EXE; }

exe_with 421983 "3.00"
set +e
out="$("$tankplot" /s </dev/null 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "exit status $rc"; exit 1; }
expected=$'\nSorry, your copy of FALCON3.EXE does not appear to be either\nversion 3.01 or 3.01.1!  Please see Tankplot.Doc for help.'
[ "$out" = "$expected" ] || { echo "other version: $out"; exit 1; }

for offset in 421983 422247; do
    exe_with "$offset" "3.01"
    tp_kill
    tp_start -d "$work" "$tankplot"
    tp_until 10 eval 'tp_row 1 | grep -qF "  File  Analysis  Report  Utilities  Data  Model"' ||
        tp_fail "did not start with 3.01 at $offset"
done
echo "ok: game check"
