#!/usr/bin/env bash
# Builds the program and starts it in the bundled sample game directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
mkdir -p build/sample
cd build/sample
exec ../tankplot /O "$@"
