#!/usr/bin/env bash
# tankplot-report.exe under wine against the Linux tankplot-report: every sample mission with
# each report kind, the JSON, the work file's bytes, the printer stream and the knee board
# sheet must come out the same bytes with the same status, and so must the refusals.
#   compare_reports.sh WINDOWS-EXE LINUX-PROGRAM SAMPLE-DIR WINEPREFIX
set -uo pipefail
windows=$1 linux=$2 sample=$3
export WINEPREFIX=$4 WINEDEBUG=-all
# The printouts' date and time, the same for both.
export SOURCE_DATE_EPOCH=1767225599
if [ ! -x "$linux" ]; then
    echo "no Linux tankplot-report at $linux: build it first (bash tools/test-all.sh)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$sample" "$work/game"
cd "$work/game" || exit 1

failures=0 runs=0
# One run of each program with the same arguments: standard output, standard error and status.
compare() {
    runs=$((runs + 1))
    "$linux" "$@" >"$work/linux.out" 2>"$work/linux.err"
    local linuxStatus=$?
    wine "$windows" "$@" >"$work/windows.out" 2>"$work/windows.err"
    local windowsStatus=$?
    local what=""
    [ "$linuxStatus" = "$windowsStatus" ] || what+=" status $linuxStatus (Linux) against $windowsStatus (Windows);"
    cmp -s "$work/linux.out" "$work/windows.out" || what+=" standard output differs;"
    cmp -s "$work/linux.err" "$work/windows.err" || what+=" standard error differs;"
    if [ -n "$what" ]; then
        failures=$((failures + 1))
        echo "FAIL: tankplot-report $*:$what"
        cmp "$work/linux.out" "$work/windows.out" | head -3
        diff <(od -c "$work/linux.err") <(od -c "$work/windows.err") | head -6
    fi
}

missions=()
for f in SQUAD?.CAM *.FLA *.?FM; do [ -f "$f" ] && missions+=("$f"); done
[ ${#missions[@]} -ge 5 ] || { echo "FAIL: the sample has only ${#missions[@]} missions"; exit 1; }
for m in "${missions[@]}"; do
    for kind in summary detailed timing; do
        compare --kind "$kind" "$m"
        compare --kind "$kind" --cp437 "$m"
        compare --kind "$kind" --printer "$m"
    done
    compare --model moderate --efficiency 7 "$m"
    compare --json "$m"
    compare --knee-board "$m"
    compare --knee-board --pilots "$m"
done
compare --json "${missions[@]}"
# Refusals: a missing file among good ones, a file that is no mission, bad usage.
compare --kind detailed SQUAD1.CAM NOPE.FLA REDFL1.FLA
compare SQDNAMES.STR
compare --kind fast SQUAD1.CAM
compare --efficiency 11 SQUAD1.CAM
compare
# The briefing is the one thing the Windows build lacks: one line, status 2.
for option in --pdf --png; do
    wine "$windows" "$option" SQUAD1.CAM >"$work/windows.out" 2>"$work/windows.err"
    status=$?
    expected="tankplot-report: this build has no briefing (--pdf, --png); the reports are all there"
    if [ "$status" != 2 ] || [ -s "$work/windows.out" ] || [ "$(cat "$work/windows.err")" != "$expected" ]; then
        failures=$((failures + 1))
        echo "FAIL: tankplot-report.exe $option: status $status, said: $(cat "$work/windows.err")"
    fi
done
echo "$runs comparisons, $failures differing"
[ "$failures" -eq 0 ]
