#!/usr/bin/env bash
# Builds everything from nothing and runs every test (unit and end-to-end), then the Windows
# build and its tests under wine (TANKPLOT_WINDOWS=off leaves those out, as the sanitizer pass
# of CI does). The Windows comparison reads the Linux programs of build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${TANKPLOT_BUILD:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TANKPLOT_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ${TANKPLOT_CTEST_ARGS:-}
if [ "${TANKPLOT_WINDOWS:-on}" != off ]; then
  echo "== the Windows build, its tests under wine =="
  bash tools/build-windows.sh
  ctest --test-dir "${TANKPLOT_WINDOWS_BUILD:-build-windows}" --output-on-failure -j "$(nproc)"
fi
