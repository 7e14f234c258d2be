#!/usr/bin/env bash
# Builds everything from nothing and runs every test (unit and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${TANKPLOT_BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TANKPLOT_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ${TANKPLOT_CTEST_ARGS:-}
