#!/usr/bin/env bash
# Builds the program and starts it in the bundled sample game directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tankplot sample >/dev/null
cd build/sample
exec ../tankplot /O "$@"
