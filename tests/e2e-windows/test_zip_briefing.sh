#!/usr/bin/env bash
# The unpacked zip draws the briefing as the Linux build does: in its sample folder,
# ..\tankplot-report.exe --pdf SQUAD1.CAM gives the same pages (count, text, rendering at
# 50 dpi), with only the fonts the zip holds.
#   test_zip_briefing.sh TANKPLOT.EXE WINDOWS-BUILD LINUX-BUILD
set -uo pipefail
build="$(realpath "$2")"
linux="$(realpath -m "$3")/tankplot-report"
zip=$(ls "$build"/tankplot-*-win64.zip 2>/dev/null | head -1)
if [ -z "$zip" ] || [ "$zip" -ot "$build/tankplot-report.exe" ]; then
    echo "no zip as new as tankplot-report.exe in $build: bash tools/build-windows.sh makes it"
    exit 77
fi
[ -x "$linux" ] || { echo "no Linux tankplot-report at $linux"; exit 77; }
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
tpw_workdir win_zip || exit 1
work="$TP_WORK"
export SOURCE_DATE_EPOCH=1767225599
(cd "$work" && unzip -q "$zip") || exit 1
sample=$(echo "$work"/tankplot-*-win64/sample)
tpw_run "$sample" ../tankplot-report.exe --pdf SQUAD1.CAM >"$work/windows.pdf" 2>"$work/windows.err"
status=$?
(cd "$sample" && "$linux" --pdf SQUAD1.CAM) >"$work/linux.pdf" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$status" = 0 ] && [ ! -s "$work/windows.err" ] || fail "status $status: $(cat "$work/windows.err")"
pages=$(pdfinfo "$work/linux.pdf" | sed -n 's/^Pages: *//p')
[ "$(pdfinfo "$work/windows.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')" = "$pages" ] || fail "not $pages pages"
cmp -s <(pdftotext -layout "$work/linux.pdf" -) <(pdftotext -layout "$work/windows.pdf" - 2>/dev/null) ||
    fail "the text differs"
pdftoppm -r 50 -png "$work/linux.pdf" "$work/linux"
pdftoppm -r 50 -png "$work/windows.pdf" "$work/windows" 2>/dev/null
for page in "$work"/linux-*.png; do
    [ "$(compare -metric AE "$page" "${page/linux-/windows-}" null: 2>&1)" = 0 ] || fail "page ${page##*-} differs"
done
[ "$failures" -eq 0 ] && echo "the zip's briefing of SQUAD1.CAM is the Linux one: $pages pages"
[ "$failures" -eq 0 ]
