#!/usr/bin/env bash
# The bash completion of tankplot-report lists exactly the options its --help lists, each with
# the same value, and completes option names, the values of the options that take one of a few,
# and the mission file.
set -euo pipefail
report="$1"
completion="$(realpath "$2")"
fail() {
    echo "FAIL: $1" >&2
    exit 1
}

# From --help: the option column of every line that starts with two blanks and "--" (the
# option and its value, up to the two blanks before the description).
from_help="$("$report" --help | sed -n 's/^  \(--[^ ]*\( [^ ]\{1,\}\)\{0,1\}\).*/\1/p' | sed 's/, /\n/g' | sort)"
# shellcheck disable=SC1090
from_completion="$(. "$completion" && printf '%s\n' "${_tankplot_report_options[@]}" | sort)"
only_help="$(comm -23 <(echo "$from_help") <(echo "$from_completion") | paste -sd';')"
only_completion="$(comm -13 <(echo "$from_help") <(echo "$from_completion") | paste -sd';')"
[ -z "$only_help$only_completion" ] ||
    fail "only in --help: '$only_help'; only in the completion: '$only_completion'"

complete_words() {
    # shellcheck disable=SC1090
    (
        . "$completion"
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        _tankplot_report
        printf '%s\n' "${COMPREPLY[@]}"
    ) | paste -sd' '
}
work="$(mktemp -d /tmp/tp_completion_XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
touch SQUAD1.CAM SQUAD2.CAM REDFL1.FLA SQUAD1.SQU SQUAD1.MTV SQDNAMES.STR redfl2.fla Nellis.rfm notes.txt
mkdir -p saved/old
touch saved/KEEP.SAV saved/squad3.Cam
cases=(
    "--k|--kind --knee-board"
    "--kind |summary detailed timing"
    "--kind t|timing"
    "--model = s|simplified"
    "--efficiency |"
    "--json SQ|SQUAD1.CAM SQUAD2.CAM"
    "--paper |a4 letter a5 half-letter"
    "--p|--printer --pilots --pdf --paper --png"
    "R|REDFL1.FLA redfl2.fla"
    "r|REDFL1.FLA redfl2.fla"
    "N|Nellis.rfm"
    "n|Nellis.rfm"
    "SQ|SQUAD1.CAM SQUAD2.CAM"
    "sq|SQUAD1.CAM SQUAD2.CAM"
    "sQuAd2|SQUAD2.CAM"
    "--kind timing s|SQUAD1.CAM SQUAD2.CAM saved"
    "--kind timing sa|saved"
    "saved/|saved/KEEP.SAV saved/old saved/squad3.Cam"
    "saved/k|saved/KEEP.SAV"
    "saved/SQ|saved/squad3.Cam"
    "x|"
)
for c in "${cases[@]}"; do
    words="${c%%|*}"
    expected="${c#*|}"
    read -r -a typed <<<"$words"
    [ "${words: -1}" = " " ] && typed+=("")
    got="$(complete_words tankplot-report "${typed[@]}")"
    [ "$got" = "$expected" ] || fail "tankplot-report $words<Tab> offers '$got', not '$expected'"
done
echo ok
