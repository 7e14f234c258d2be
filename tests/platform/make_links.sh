#!/usr/bin/env bash
# Makes, from the Linux side, a game directory with symbolic links for the Windows programs'
# tests under wine (whose own CreateSymbolicLinkW makes none): wine opens through them, and
# their final paths are their targets.
#   make_links.sh DIR
set -euo pipefail
dir="$1"
rm -rf "$dir"
mkdir -p "$dir/game/real" "$dir/game/SUB" "$dir/outside/bk"
printf 'old contents' >"$dir/game/real/target.mis"
printf "not the program's" >"$dir/outside/victim"
printf 'backup copy' >"$dir/outside/bk/F.MIS"
ln -s real/target.mis "$dir/game/LINK.MIS"
ln -s ../outside/victim "$dir/game/OUT.MIS"
ln -s ../real/target.mis "$dir/game/SUB/UP.MIS"
ln -s ../outside/bk "$dir/game/BK"
ln -s F.MIS "$dir/outside/bk/L.MIS"
ln -s ../outside/victim "$dir/game/workyeah.tmp"
echo "links made in $dir"
