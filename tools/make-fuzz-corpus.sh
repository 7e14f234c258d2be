#!/usr/bin/env bash
# Writes the seed corpus of every fuzz harness into tests/fuzz/corpus from the sample game
# directory that the game-file writer makes (valid files of each kind).
#
#   make-fuzz-corpus.sh [BUILD [OUT]]   BUILD (default build) makes the sample; OUT (default
#                                       tests/fuzz/corpus) is replaced by the corpus
# With TP_SAMPLE_DIR set, that sample directory is used as it is and nothing is built (the
# test that holds the checked-in corpus to what this script writes).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-tests/fuzz/corpus}
if [ -n "${TP_SAMPLE_DIR:-}" ]; then
    sample=$TP_SAMPLE_DIR
else
    cmake --build "$build" --target sample >/dev/null
    sample="$build/share/tankplot/sample"
fi
[ -f "$sample/SQDNAMES.STR" ] || { echo "no sample game directory in $sample" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"/{fuzz_mission_body,fuzz_squad,fuzz_mission_text,fuzz_config,fuzz_file_spec,fuzz_manual,fuzz_save_file,fuzz_main_loop}
sep=$'\xfe\xfe'
for f in "$sample"/*.CAM; do { printf '\x01'; cat "$f"; } > "$out/fuzz_mission_body/$(basename "$f")"; done
for f in "$sample"/*.FLA "$sample"/*.?FM; do [ -e "$f" ] && { printf '\x00'; cat "$f"; } > "$out/fuzz_mission_body/$(basename "$f")"; done
for f in "$sample"/*.SQU; do { cat "$f"; printf '%s' "$sep"; cat "$sample/SQDNAMES.STR"; } > "$out/fuzz_squad/$(basename "$f")"; done
for f in "$sample"/*.MTV; do cp "$f" "$out/fuzz_mission_text/"; done
printf '\r\nModerate\r\nDetailed\r\n\r\nC:\\FALCON3\\BACKUP\r\nSQUAD1.CAM\r\n 7\r\n' > "$out/fuzz_config/full.cfg"
printf '\r\nHiFi/Complex\r\nSummary\r\n' > "$out/fuzz_config/short.cfg"
printf 'SQUAD?.CAM\0SQUAD1.CAM' > "$out/fuzz_file_spec/campaign"
printf '*.?FM\0MISSION1.KFM' > "$out/fuzz_file_spec/template"
printf 'C:\\BACKUP\\s*.tmp\0stuff.tmp' > "$out/fuzz_file_spec/path"
# The manual form's defaults with a first leg of 100 miles.
{ printf '\x00'; printf '22113\n22\n0\n250\nXXXX\nXXXXXX\nXXXXXX\nXXXXXX\n';
  printf '8000\n450\n100\n\n\n\n'; for k in 2 3 4 5 6 7; do printf '8000\n450\n\n\n\n\n'; done
  printf '0\n300\n\n\n\n\n\n\n\n\n\n\n'; } > "$out/fuzz_manual/defaults"
printf 'There is 1 Flight on this Mission.\r\nThe HiFi/Complex flight model was used for this report.\r\n' > "$out/fuzz_save_file/report.sav"
{ printf '22113\r\n22\r\n'; for i in $(seq 3 62); do printf '\r\n'; done; } > "$out/fuzz_save_file/manual.sav"
# Key sequences: Analysis, Campaign, Enter; File, About; Data, Formations.
printf '\x01\x1b\x00' > "$out/fuzz_main_loop/menu"
printf 'AC\x00\x00\x11' > "$out/fuzz_main_loop/campaign"
echo "corpus written to $out"
