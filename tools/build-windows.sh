#!/usr/bin/env bash
# Cross-builds the Windows programs with mingw-w64 into build-windows/ (TANKPLOT_WINDOWS_BUILD
# names another folder): tankplot.exe, tankplot-report.exe, the unit tests (ctest runs them
# under wine), the briefing's tankplot-briefing.dll and tankplot-<version>-win64.zip. googletest
# is built once from Debian's sources with the cross compiler and kept in the build folder, and
# so are the wine prefix and the briefing's drawing libraries (tools/build-windows-stack.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
bash tools/deps.sh windows
out=${TANKPLOT_WINDOWS_BUILD:-build-windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${TANKPLOT_JOBS:-$(nproc)}
toolchain=$source/cmake/mingw-w64.cmake
export TANKPLOT_WINDOWS_DEPS=$out/deps

if [ ! -f "$TANKPLOT_WINDOWS_DEPS/lib/cmake/GTest/GTestConfig.cmake" ]; then
  echo "== googletest for Windows =="
  cmake -S /usr/src/googletest -B "$out/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$TANKPLOT_WINDOWS_DEPS" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null
  cmake --build "$out/googletest" -j "$jobs" >/dev/null
  cmake --install "$out/googletest" >/dev/null
fi
# The JSON library is headers only, the same for every system: Debian's, found as a package of
# the Windows tree.
json=$TANKPLOT_WINDOWS_DEPS/lib/cmake/nlohmann_json
mkdir -p "$TANKPLOT_WINDOWS_DEPS/include" "$json"
ln -sfn /usr/include/nlohmann "$TANKPLOT_WINDOWS_DEPS/include/nlohmann"
cat >"$json/nlohmann_jsonConfig.cmake" <<CONFIG
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "$TANKPLOT_WINDOWS_DEPS/include")
CONFIG
version=$(sed -n 's/.*PACKAGE_VERSION "\(.*\)".*/\1/p' /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake | head -1)
cat >"$json/nlohmann_jsonConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION "${version:-3}")
set(PACKAGE_VERSION_COMPATIBLE TRUE)
CONFIG

echo "== the drawing libraries for Windows =="
bash tools/build-windows-stack.sh "$out"
export TANKPLOT_WINDOWS_STACK=$out/stack

export WINEPREFIX=$out/wine WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== wine prefix =="
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi

echo "== tankplot for Windows =="
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANKPLOT_TESTS=ON >/dev/null
cmake --build "$out" -j "$jobs"

# Linked statically: the programs and the drawing module import Windows' own DLLs only, none of
# the compiler's.
for file in tankplot.exe tankplot-report.exe tankplot-briefing.dll; do
  foreign=$(x86_64-w64-mingw32-objdump -p "$out/$file" | sed -n 's/^\s*DLL Name: //p' |
    grep -viE '^(kernel32|user32|advapi32|shell32|winspool\.drv|msvcrt|ntdll|gdi32|dwrite|ole32|ws2_32)(\.dll)?$' || true)
  if [ -n "$foreign" ]; then
    echo "$file imports DLLs that are not Windows' own: $foreign" >&2
    exit 1
  fi
done

echo "== the zip =="
version=$(sed -n 's/^project(tankplot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=tankplot-$version-win64
stage=$out/package/$name
rm -rf "$out/package" "$out/$name.zip"
mkdir -p "$stage"
# The programs without their debugging information; the texts with CR LF, for Notepad.
for file in tankplot.exe tankplot-report.exe tankplot-briefing.dll; do
  x86_64-w64-mingw32-strip -o "$stage/$file" "$out/$file"
done
crlf() { sed 's/$/\r/' "$1" >"$2"; }
crlf packaging/README-windows.txt "$stage/README.txt"
# The briefing's fonts, with their licence.
for font in DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold; do
  cp "$out/$font.ttf" "$stage/"
done
crlf /usr/share/doc/fonts-dejavu-core/copyright "$stage/DejaVu-LICENSE.txt"
for page in tankplot tankplot-report; do
  LC_ALL=C MANWIDTH=80 man --nh --nj -l "doc/$page.1" 2>/dev/null | col -bx >"$out/package/$page.txt"
  crlf "$out/package/$page.txt" "$stage/$page.txt"
done
cp -r "$out/share/tankplot/sample" "$stage/sample"
(cd "$out/package" && zip -qrX "../$name.zip" "$name")
echo "$out/$name.zip"
