#!/usr/bin/env bash
# tankplot-report.exe under wine against the Linux tankplot-report: every sample mission with
# each report kind, the JSON, the work file's bytes, the printer stream and the knee board
# sheet must come out the same bytes with the same status, and so must the refusals; the
# briefing's PNG and PDF must come out the same image and the same pages.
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

# The briefing: the knee board card of every flight as the same image (decoded pixels; the
# bytes where the encoders agree), and each PDF with the same pages: count, text, fonts (DejaVu
# embedded as subsets, whatever the subset tags) and rendering at 50 dpi.
same_pixels() {  # IMAGE IMAGE: no pixel differs
    cmp -s "$1" "$2" && return 0
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}
fonts_of() {
    pdffonts "$1" | tail -n +3 | awk '{ sub(/^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+/, "", $1); print $1, $(NF-4), $(NF-3), $(NF-2) }'
}
compare_drawn() {  # WHAT-IT-IS ARGS...: status, standard error and the drawing's likeness
    local kind=$1
    shift
    runs=$((runs + 1))
    "$linux" "$@" >"$work/linux.$kind" 2>"$work/linux.err"
    local linuxStatus=$?
    wine "$windows" "$@" >"$work/windows.$kind" 2>"$work/windows.err"
    local windowsStatus=$?
    local what=""
    [ "$linuxStatus" = "$windowsStatus" ] || what+=" status $linuxStatus (Linux) against $windowsStatus (Windows);"
    cmp -s "$work/linux.err" "$work/windows.err" || what+=" standard error differs: $(head -c 300 "$work/windows.err");"
    if [ "$linuxStatus" = 0 ] && [ -z "$what" ]; then
        if [ "$kind" = png ]; then
            same_pixels "$work/linux.png" "$work/windows.png" || what+=" the images differ;"
        else
            local pages
            pages=$(pdfinfo "$work/linux.pdf" | sed -n 's/^Pages: *//p')
            [ "$pages" = "$(pdfinfo "$work/windows.pdf" | sed -n 's/^Pages: *//p')" ] || what+=" the page counts differ;"
            cmp -s <(pdftotext -layout "$work/linux.pdf" -) <(pdftotext -layout "$work/windows.pdf" -) ||
                what+=" the text differs;"
            cmp -s <(fonts_of "$work/linux.pdf") <(fonts_of "$work/windows.pdf") || what+=" the fonts differ;"
            fonts_of "$work/windows.pdf" | grep -qv '^DejaVuSans[-A-Za-z]* yes yes [a-z]*$' &&
                what+=" a font is not a DejaVu subset embedded: $(fonts_of "$work/windows.pdf" | tr '\n' ';')"
            rm -f "$work"/page-*.png
            pdftoppm -r 50 -png "$work/linux.pdf" "$work/page-linux"
            pdftoppm -r 50 -png "$work/windows.pdf" "$work/page-windows"
            local page
            for page in "$work"/page-linux-*.png; do
                same_pixels "$page" "${page/page-linux/page-windows}" ||
                    { what+=" page ${page##*-} renders differently;"; break; }
            done
        fi
    fi
    if [ -n "$what" ]; then
        failures=$((failures + 1))
        echo "FAIL: tankplot-report $*:$what"
    fi
    return "$linuxStatus"
}
for m in "${missions[@]}"; do
    # Every flight, then the first number past the last one, which both refuse alike.
    for flight in 1 2 3 4 5 6 7 8 9; do
        compare_drawn png --png --flight "$flight" "$m" || break
    done
    compare_drawn png --png --pilots "$m"
    compare_drawn pdf --pdf "$m"
done
compare_drawn pdf --pdf --pilots --paper letter "${missions[@]}"
compare_drawn pdf --pdf --model simplified --efficiency 8 --kind timing REDFL2.FLA
compare_drawn pdf --pdf SQUAD1.CAM NOPE.FLA REDFL1.FLA
echo "$runs comparisons, $failures differing"
[ "$failures" -eq 0 ]
