#!/usr/bin/env bash
# Loads a saved report in the real terminal, views it, prints it through a stand-in spooler
# and exits: the viewer title, the printer stream and the restored terminal.
set -euo pipefail
tankplot="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
. "$here/lib.sh"
work="$(mktemp -d /tmp/tp_e2e_reports_XXXXXX)"
cleanup() {
    tp_kill
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/game"
printf '1 Flight on this Mission.\r\nthe second line\r\n' >"$work/game/MYRUN.SAV"
printf '#!/bin/sh\necho "system default destination: spool"\n' >"$work/bin/lpstat"
printf '#!/bin/sh\ncat >>"%s/printed"\n' "$work" >"$work/bin/lp"
chmod +x "$work/bin/lpstat" "$work/bin/lp"
keys() { tp_keys "$@"; sleep 0.3; }

tp_start -d "$work/game" env PATH="$work/bin:$PATH" "$tankplot" /O /S
tp_wait "File" || tp_fail "no menu bar"
keys Enter            # open the File menu
keys l                # Load Saved Report File...
tp_wait "Select a Saved File" || tp_fail "no load list"
tp_wait "Saved on" || tp_fail "no date on the info line"
keys Enter            # the only saved file
tp_wait "Viewing Previously Saved File: MYRUN.SAV" || tp_fail "no viewer title"
tp_wait "the second line" || tp_fail "report not shown"
keys Enter            # back to the menu bar
keys Enter
keys p                # Print Report...
tp_wait "Ready the printer and press any key to begin." || tp_fail "no ready prompt"
keys Space
for _ in $(seq 1 50); do [ -s "$work/printed" ] && break; sleep 0.1; done
grep -qF '    _///Tankplot 2.0\\\_ Summary Fuel Usage Report for' "$work/printed"
grep -qF '    the second line' "$work/printed"
printf '\f\r\n' | cmp -s - <(tail -c 3 "$work/printed")
keys Enter
keys x                # Exit
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end cleanly"
echo ok
