#!/usr/bin/env bash
# The resources of both Windows programs, read back from the .exe files: a manifest that makes
# them aware of long paths, names the supported systems and asks for no elevation; a version
# resource (product, version, description, file name); an icon. And the zip's texts
# (README.txt, tankplot.txt, tankplot-report.txt): CR LF, at most 80 columns, no Linux things.
#   test_resources.sh TANKPLOT.EXE WINDOWS-BUILD
set -euo pipefail
dir="$(dirname "$(realpath "$1")")"
build="$(realpath "$2")"
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(sed -n 's/^project(tankplot VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for exe in tankplot tankplot-report; do
    rc="$(x86_64-w64-mingw32-windres -i "$dir/$exe.exe" -J coff -O rc)" || fail "no resources in $exe.exe"
    manifest="$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$rc" | sed -n 's/^ *"\(.*\)\\n"$/\1/p' | sed 's/""/"/g')"
    grep -q '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
        <<<"$manifest" || fail "$exe.exe: no longPathAware in the manifest"
    for os in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
        4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 35138b9a-5d96-4fbd-8e2d-a2440225f93a; do
        grep -q "<supportedOS Id=\"{$os}\"/>" <<<"$manifest" || fail "$exe.exe: supportedOS $os missing"
    done
    grep -q '<requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "$exe.exe: asks for elevation"
    [ "$(grep -c RT_MANIFEST <<<"$rc")" = 1 ] || fail "$exe.exe: more than one manifest"
    for value in "\"ProductName\", \"Tankplot\"" "\"ProductVersion\", \"$version\"" "\"FileVersion\", \"$version\"" \
        "\"OriginalFilename\", \"$exe.exe\"" "\"FileDescription\", \"$exe"; do
        grep -qi "VALUE $value" <<<"$rc" || fail "$exe.exe: no version value $value"
    done
    grep -q "FILEVERSION ${version//./, }, 0" <<<"$rc" || fail "$exe.exe: FILEVERSION is not $version"
    grep -q "RT_GROUP_ICON" <<<"$rc" || fail "$exe.exe: no icon"
done

for name in README tankplot tankplot-report; do
    text="$build/package/tankplot-$version-win64/$name.txt"
    [ -f "$text" ] || fail "no $name.txt in the zip's folder"
    [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$name.txt has a line without CR LF"
    long="$(tr -d '\r' <"$text" | awk 'length > 80')"
    [ -z "$long" ] || fail "$name.txt has lines over 80 columns: $long"
    linux="$(grep -nE '~/|xterm|tmux|chmod|/etc/|/usr/|\blp\b|man tankplot|SIGHUP|\.so\b' "$text" || true)"
    [ -z "$linux" ] || fail "$name.txt names Linux things: $linux"
done
echo "ok: manifest, version and icon in both programs; the zip's texts for Windows"
