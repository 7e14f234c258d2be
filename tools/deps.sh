#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(cmake g++ make libncurses-dev libgtest-dev tmux nlohmann-json3-dev)
# The DOS emulator for the end-to-end run of a DOS program.
packages+=(dosbox)
# The end-to-end tests in a real xterm on a virtual display: typed into, its window read back.
packages+=(xterm xvfb xdotool imagemagick)
# The viewer's scroll test in GNU screen.
packages+=(screen)
# The end-to-end test that closes a pty's master under the program.
packages+=(python3)
# cpack's dependency list (dpkg-shlibdeps) and man -l for the package test.
packages+=(dpkg-dev man-db)
# The briefing's drawing (cairo, pango), its fonts, and pdftotext for its tests.
packages+=(libcairo2-dev libpango1.0-dev fonts-dejavu-core poppler-utils)
# The live card server (libmicrohttpd, libqrencode) and its tests' clients: curl, python3, a
# headless chromium and a QR code reader.
packages+=(libmicrohttpd-dev libqrencode-dev curl python3 chromium zbar-tools)
# xmllint, for the well-formed SVG card.
packages+=(libxml2-utils)
# "windows" adds the cross compiler, wine and googletest's sources for the Windows build.
[ "${1:-}" = "windows" ] && packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest zip)
# and the tools that cross-build the briefing's drawing libraries from Debian's sources
# (tools/build-windows-stack.sh), with Debian's own zlib for mingw-w64.
[ "${1:-}" = "windows" ] && packages+=(meson ninja-build pkg-config gtk-doc-tools autoconf automake libtool gettext
  autopoint gperf libz-mingw-w64-dev dpkg-dev)
# "fuzz" adds clang and its fuzzer runtime for the libFuzzer harnesses.
[ "${1:-}" = "fuzz" ] && packages+=(clang libclang-rt-14-dev)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# apt-get source needs the source entries of Debian's own archive, which a fresh system may lack:
# the same mirrors and suites as the binary entries.
if [ "${1:-}" = "windows" ] && [ -z "$(apt-cache showsrc cairo 2>/dev/null)" ]; then
  echo "Adding the deb-src entries of Debian's archive"
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f"
    done
  } | sort -u | $sudo tee /etc/apt/sources.list.d/tankplot-deb-src.list >/dev/null
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Each stanza whose types are deb and whose mirror is Debian's, as deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[ \t]*deb[ \t]*(\n|$)/ && /URIs:[^\n]*debian/ {
      sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$f"
  done | $sudo tee /etc/apt/sources.list.d/tankplot-deb-src.sources >/dev/null
  $sudo apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
