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
# "windows" adds the cross compiler, wine and googletest's sources for the Windows build.
[ "${1:-}" = "windows" ] && packages+=(g++-mingw-w64-x86-64-posix wine wine64 googletest zip)
# "fuzz" adds clang and its fuzzer runtime for the libFuzzer harnesses.
[ "${1:-}" = "fuzz" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
