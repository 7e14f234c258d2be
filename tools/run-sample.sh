#!/usr/bin/env bash
# Builds both programs and starts tankplot in the bundled sample game directory (build/sample),
# saying what it does while it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
echo "Building Tankplot (about half a minute the first time)..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${TANKPLOT_JOBS:-$(nproc)}" --target tankplot tankplot-report sample
echo "Starting Tankplot in the sample game directory (File, Exit ends it)."
cd build/sample
exec ../tankplot /O "$@"
