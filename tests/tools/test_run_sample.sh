#!/usr/bin/env bash
# tools/run-sample.sh says that it builds, lets the build's progress through, then starts the
# program in the sample directory; a build that fails starts nothing. The build is a stand-in.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d /tmp/tp_run_sample_XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1" >&2
    exit 1
}
mkdir -p "$work/tree/tools" "$work/bin"
cp "$source_dir/tools/run-sample.sh" "$work/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/tools/deps.sh"
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
[ "$1" = --build ] || exit 0
[ -z "${FAIL_BUILD:-}" ] || { echo "[ 50%] Building CXX object broken.o"; exit 2; }
echo "[ 50%] Building CXX object src/main.cpp.o"
mkdir -p build/sample
printf '#!/bin/sh\necho "tankplot $* in ${PWD##*/}"\n' >build/tankplot
chmod +x build/tankplot
FAKE
chmod +x "$work/bin/cmake"

out="$(PATH="$work/bin:$PATH" bash "$work/tree/tools/run-sample.sh" /S 2>&1)"
expected="Building Tankplot (about half a minute the first time)...
[ 50%] Building CXX object src/main.cpp.o
Starting Tankplot in the sample game directory (File, Exit ends it).
tankplot /O /S in sample"
[ "$out" = "$expected" ] || fail "run-sample.sh printed:
$out"

rm -rf "$work/tree/build"
set +e
out="$(FAIL_BUILD=1 PATH="$work/bin:$PATH" bash "$work/tree/tools/run-sample.sh" 2>&1)"
status=$?
set -e
[ "$status" != 0 ] || fail "a failed build ended with status 0"
case "$out" in *"Building CXX object broken.o"*) ;; *) fail "the failed build's output was hidden: $out" ;; esac
case "$out" in *"tankplot /O"*) fail "the program started after a failed build" ;; esac
echo ok
