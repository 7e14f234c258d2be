#!/usr/bin/env bash
# Builds everything from nothing and runs every test (unit and end-to-end), then the Windows
# build and its tests under wine (TANKPLOT_WINDOWS=off leaves those out, as the sanitizer pass
# of CI does). The Windows comparison reads the Linux programs of build/. It ends with one line
# per stage and a status that is not 0 when a stage failed, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=test-summary.sh
. tools/test-summary.sh
summary=() failed=() stage=""
finish() {
    local status=$?
    [ "$status" = 0 ] || [ -z "$stage" ] || failed+=("$stage")
    echo
    [ ${#summary[@]} -eq 0 ] || printf '%s\n' "${summary[@]}"
    if [ ${#failed[@]} -gt 0 ]; then
        local joined
        joined="$(printf '%s; ' "${failed[@]}")"
        echo "Failed: ${joined%; }." >&2
        exit 1
    fi
}
trap finish EXIT
# Runs ctest in a build folder, its output shown and kept for the summary line.
run_tests() {
    local label="$1" log status=0
    shift
    log="$(mktemp)"
    ctest "$@" 2>&1 | tee "$log" || status=$?
    summary+=("$(test_summary "$label" "$log" "$status")")
    rm -f "$log"
    [ "$status" = 0 ] || failed+=("the $label tests")
}

stage="installing the packages"
bash tools/deps.sh
build=${TANKPLOT_BUILD:-build}
stage="the Linux build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TANKPLOT_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
stage=""
run_tests Linux --test-dir "$build" --output-on-failure -j "$(nproc)" ${TANKPLOT_CTEST_ARGS:-}
if [ "${TANKPLOT_WINDOWS:-on}" != off ]; then
  echo "== the Windows build, its tests under wine =="
  stage="the Windows build"
  bash tools/build-windows.sh
  stage=""
  run_tests "Windows, under wine" --test-dir "${TANKPLOT_WINDOWS_BUILD:-build-windows}" --output-on-failure -j "$(nproc)"
fi
