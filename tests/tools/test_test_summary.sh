#!/usr/bin/env bash
# The summary line of a ctest run, from ctest's own count; test-all.sh ends with one per stage
# and a failing status that names the stage. The builds and ctest are stand-ins.
set -euo pipefail
# shellcheck source=../../tools/test-summary.sh
. "$1/tools/test-summary.sh"
log="$(mktemp)"
work="$(mktemp -d /tmp/tp_test_all_XXXXXX)"
trap 'rm -f "$log"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1" >&2
    exit 1
}
check() {  # LOG-TEXT STATUS EXPECTED
    printf '%s\n' "$1" >"$log"
    local got
    got="$(test_summary Linux "$log" "$2")"
    [ "$got" = "$3" ] || fail "for '$1' (status $2): '$got', not '$3'"
}
check $'  1/2 Test #1: a ... Passed\n100% tests passed, 0 tests failed out of 433\n\nTotal Test time' 0 "Linux: 433 tests passed."
check "99% tests passed, 2 tests failed out of 433" 8 "Linux: 2 of 433 tests failed."
check "0% tests passed, 1 test failed out of 1" 8 "Linux: 1 of 1 tests failed."
check "No tests were found!!!" 0 "Linux: no tests were run."
check "CMake Error: not a build tree" 1 "Linux: ctest failed (status 1) before counting its tests."

mkdir -p "$work/tree/tools" "$work/bin"
cp "$1/tools/test-all.sh" "$1/tools/test-summary.sh" "$work/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/tools/deps.sh"
printf '#!/bin/sh\nexit "${FAIL_WINDOWS_BUILD:-0}"\n' >"$work/tree/tools/build-windows.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
cat >"$work/bin/ctest" <<'FAKE'
#!/bin/sh
case "$*" in
    *build-windows*) echo "100% tests passed, 0 tests failed out of 16" ;;
    *) echo "${LINUX_COUNT:-100% tests passed, 0 tests failed out of 433}"; exit "${LINUX_STATUS:-0}" ;;
esac
FAKE
chmod +x "$work/bin/cmake" "$work/bin/ctest"
run_all() {  # ENV... ; prints the last lines and the status
    local out status=0
    # Without the caller's own settings (the sanitizer pass of CI runs the tests with some).
    out="$(env -u TANKPLOT_WINDOWS -u TANKPLOT_BUILD -u TANKPLOT_CMAKE_ARGS -u TANKPLOT_CTEST_ARGS \
        -u TANKPLOT_WINDOWS_BUILD PATH="$work/bin:$PATH" "$@" bash "$work/tree/tools/test-all.sh" 2>&1)" || status=$?
    printf '%s\n[%s]' "$(printf '%s\n' "$out" | tail -n 3)" "$status"
}
expect_run() {  # EXPECTED ENV...
    local expected="$1" got
    shift
    got="$(run_all "$@")"
    [ "$got" = "$expected" ] || fail "test-all.sh with $* ended:
$got
not:
$expected"
}
expect_run $'\nLinux: 433 tests passed.\nWindows, under wine: 16 tests passed.\n[0]' X=1
expect_run $'Linux: 1 of 433 tests failed.\nWindows, under wine: 16 tests passed.\nFailed: the Linux tests.\n[1]' \
    LINUX_STATUS=8 "LINUX_COUNT=99% tests passed, 1 tests failed out of 433"
expect_run $'\nLinux: 433 tests passed.\nFailed: the Windows build.\n[1]' FAIL_WINDOWS_BUILD=2
echo ok
