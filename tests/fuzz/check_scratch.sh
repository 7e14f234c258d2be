#!/usr/bin/env bash
# A fuzz harness makes its scratch directory under TMPDIR and removes it when it ends.
#   check_scratch.sh HARNESS CORPUS
set -uo pipefail
harness="$1" corpus="$2"
scratch="$(mktemp -d)" found="$(mktemp -d)" log="$(mktemp)"
trap 'rm -rf "$scratch" "$found" "$log"' EXIT
export ASAN_OPTIONS=detect_leaks=0
# A TMPDIR that does not exist leaves the harness nowhere to work: it stops at once.
TMPDIR="$scratch/none" "$harness" -runs=1 -artifact_prefix="$found/" "$found" "$corpus" >"$log" 2>&1
if ! grep -q "deadly signal" "$log"; then
    echo "the harness ran with TMPDIR=$scratch/none: it does not work under TMPDIR" >&2
    cat "$log" >&2
    exit 1
fi
if ! TMPDIR="$scratch" "$harness" -runs=50 -artifact_prefix="$found/" "$found" "$corpus" >"$log" 2>&1 || ! grep -q "^Done 50 runs" "$log"; then
    cat "$log" >&2
    exit 1
fi
left="$(ls -A "$scratch")"
if [ -n "$left" ]; then
    echo "left in TMPDIR after the harness ended: $left" >&2
    exit 1
fi
echo "the harness worked under TMPDIR and left nothing there"
