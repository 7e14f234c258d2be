#!/usr/bin/env bash
# In the sample game directory: analyse a campaign, save its report under the default name,
# and print the knee board sheet with the default pilots through a stand-in spooler.
set -euo pipefail
tankplot="$(realpath "$1")"
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
. "$here/lib.sh"
work="$(mktemp -d /tmp/tp_e2e_campaign_XXXXXX)"
cleanup() {
    tp_kill
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin"
tp_copy_sample "$build" "$work/game" || tp_fail "no sample game directory"
printf '#!/bin/sh\necho "system default destination: spool"\n' >"$work/bin/lpstat"
printf '#!/bin/sh\ncat >>"%s/printed"\n' "$work" >"$work/bin/lp"
chmod +x "$work/bin/lpstat" "$work/bin/lp"
keys() { tp_keys "$@"; sleep 0.3; }

tp_start -d "$work/game" env PATH="$work/bin:$PATH" "$tankplot" /O /S
tp_wait "File" || tp_fail "no menu bar"
keys Right Enter c    # Analysis, Campaign...
tp_wait "SQUAD1.CAM" || tp_fail "no campaign list"
keys Enter
tp_wait "Summary Analysis:  Fuel Required for SQUAD1.CAM" || tp_fail "no summary report"
keys Enter            # to the menu bar, on the Analysis title
keys Left Enter s     # File, Save Report to File...
tp_wait "Save File Name? (The name below is unused.)" || tp_fail "no name window"
keys Enter            # the default name
for _ in $(seq 1 30); do [ -f "$work/game/CAMP0001.SAV" ] && break; sleep 0.1; done
cmp "$work/game/CAMP0001.SAV" "$work/game/workyeah.tmp"
keys Enter k          # File, Print "Knee Board Sheet"
tp_wait "Do you want to use the default pilots? (Y/N)" || tp_fail "no pilot question"
keys Enter            # the default answer Y
tp_wait "Ready the Printer and press any key to begin." || tp_fail "no ready prompt"
keys Space
for _ in $(seq 1 50); do [ -s "$work/printed" ] && break; sleep 0.1; done
grep -qF '     _///Tankplot 2.0\\\_ Knee Board Sheet for SQUAD1.CAM  ' "$work/printed"
grep -qF '     The Mission:' "$work/printed"
grep -qE '^     Flt 1: Lead: [^ ]' "$work/printed"
grep -qF '     Notes:' "$work/printed"
printf '\f\r\n' | cmp -s - <(tail -c 3 "$work/printed")
keys Enter x          # File, Exit
[ "$(tp_exit_status 10)" = 0 ] || tp_fail "program did not end cleanly"
[ ! -e "$work/game/workyeah.tmp" ]
echo ok
