#!/usr/bin/env bash
# The checked-in fuzz seeds are what tools/make-fuzz-corpus.sh writes from the sample game
# directory now, so that a change to the game files' writer reaches the seeds.
#   check_corpus.sh SOURCE_DIR SAMPLE_DIR
set -euo pipefail
source_dir="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
TP_SAMPLE_DIR="$2" bash "$source_dir/tools/make-fuzz-corpus.sh" "" "$out/corpus" >/dev/null
if ! diff -r "$source_dir/tests/fuzz/corpus" "$out/corpus"; then
    echo "tests/fuzz/corpus is not what tools/make-fuzz-corpus.sh writes: run it and commit the corpus" >&2
    exit 1
fi
echo "the fuzz corpus is current"
