#!/usr/bin/env bash
# The Windows briefing draws with the DejaVu files beside tankplot-report.exe and nothing else:
# with any of them missing or unreadable it names them in one line, ends with status 1 and
# writes nothing, never falling back to a font that wine lends from the host; without the
# drawing module beside it, it says so.
#   test_briefing_fonts.sh TANKPLOT.EXE WINDOWS-BUILD
set -uo pipefail
build="$(realpath "$2")"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_fonts || exit 1
work="$TP_WORK"
tp_copy_sample "$build" "$work/game" || exit 1
fonts=(DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A folder holding the program, the module and the fonts named.
program_with() {
    rm -rf "${work:?}/bin"
    mkdir "$work/bin"
    cp "$build/tankplot-report.exe" "$build/tankplot-briefing.dll" "$work/bin/"
    local f
    for f in "$@"; do cp "$build/$f" "$work/bin/"; done
}
# tankplot-report.exe ARGS in the game folder: $out, $err, $status.
run() {
    tpw_run "$work/game" "$work/bin/tankplot-report.exe" "$@" >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}
refuses() {  # WHAT EXPECTED-MESSAGE ARGS...: status 1, nothing written, exactly the one line
    local what=$1 expected=$2
    shift 2
    run "$@"
    [ "$status" = 1 ] || fail "$what: status $status"
    [ -s "$work/out" ] && fail "$what: wrote $(wc -c <"$work/out") bytes"
    [ "$err" = "$expected" ] || fail "$what: said [$err], not [$expected]"
}
dir=$(tpw_windows_path "$work/bin")
missing() { echo "tankplot-report: the briefing's font files are missing or unreadable beside tankplot-report.exe in $dir: $1 (they come with the program, in its zip)"; }

program_with "${fonts[@]}"
run --pdf SQUAD1.CAM
[ "$status" = 0 ] && [ "$(head -c 5 "$work/out")" = "%PDF-" ] || fail "with every font: status $status, $err"

program_with
all="DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSansMono.ttf, DejaVuSansMono-Bold.ttf"
refuses "no font, --pdf" "$(missing "$all")" --pdf SQUAD1.CAM
refuses "no font, --png" "$(missing "$all")" --png --flight 2 REDFL1.FLA

program_with DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf
refuses "no bold mono" "$(missing DejaVuSansMono-Bold.ttf)" --pdf SQUAD1.CAM

# A file of that name that is no font counts as missing; so does a folder of that name.
program_with DejaVuSans-Bold.ttf DejaVuSansMono.ttf
echo "not a font" >"$work/bin/DejaVuSans.ttf"
mkdir "$work/bin/DejaVuSansMono-Bold.ttf"
refuses "a broken file and a folder" "$(missing "DejaVuSans.ttf, DejaVuSansMono-Bold.ttf")" --pdf SQUAD1.CAM

program_with "${fonts[@]}"
rm "$work/bin/tankplot-briefing.dll"
refuses "no module" "tankplot-report: the drawing module tankplot-briefing.dll is missing beside $(tpw_windows_path "$work/bin" | tr '\\' /)/tankplot-report.exe (it comes with the program, in its zip)" --pdf SQUAD1.CAM

[ "$failures" -eq 0 ] && echo "the briefing's fonts come only from beside the program"
[ "$failures" -eq 0 ]
