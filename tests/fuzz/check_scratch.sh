#!/usr/bin/env bash
# A fuzz harness makes its scratch directory under TMPDIR and removes it when it ends.
#   check_scratch.sh HARNESS CORPUS
set -uo pipefail
harness="$1" corpus="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=0
# A TMPDIR that does not exist leaves the harness nowhere to work: it is used, not /tmp.
if TMPDIR="$scratch/none" "$harness" -runs=1 "$corpus" >/dev/null 2>&1; then
    echo "the harness ran with TMPDIR=$scratch/none: it does not work under TMPDIR" >&2
    exit 1
fi
if ! TMPDIR="$scratch" "$harness" -runs=50 "$corpus" >"$scratch.log" 2>&1; then
    cat "$scratch.log" >&2
    rm -f "$scratch.log"
    exit 1
fi
rm -f "$scratch.log"
left="$(ls -A "$scratch")"
if [ -n "$left" ]; then
    echo "left in TMPDIR after the harness ended: $left" >&2
    exit 1
fi
echo "the harness worked under TMPDIR and left nothing there"
