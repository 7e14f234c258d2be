#!/usr/bin/env bash
# Builds both programs and starts tankplot in the bundled sample game directory (build/sample).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tankplot tankplot-report sample >/dev/null
cd build/sample
exec ../tankplot /O "$@"
