#!/usr/bin/env bash
# Runs every fuzz harness for longer: `tools/fuzz-long.sh [seconds-per-harness] [runs]`
# (defaults 900 s or 10 million inputs, whichever comes first), all harnesses side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-900}
runs=${2:-10000000}
build=${TANKPLOT_FUZZ_BUILD:-build-fuzz}
bash tools/deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DTANKPLOT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/long"
# Absolute paths: the harnesses change their working directory.
root=$(pwd)
long="$root/$build/long"
pids=()
for h in tests/fuzz/corpus/*/; do
  name=$(basename "$h")
  mkdir -p "$long/$name"
  ( cd "$long" && ASAN_OPTIONS=detect_leaks=0 "$root/$build/tests/fuzz/$name" -runs="$runs" -max_total_time="$seconds" \
      -timeout=10 -max_len=12000 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$long/$name-" \
      "$long/$name" "$root/$h" > "$long/$name.log" 2>&1; echo "$name exit $?" >> "$long/$name.log" ) &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for h in tests/fuzz/corpus/*/; do
  name=$(basename "$h")
  printf '%-20s %s\n' "$name" "$(grep -E 'stat::number_of_executed_units|exit' "$long/$name.log" | tr '\n' ' ')"
done
exit $status
