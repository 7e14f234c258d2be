#!/usr/bin/env bash
# The page in a real browser: a headless chromium opens the sample directory's page and shows
# the cards of SQUAD1.CAM; SQUAD1.CAM is rewritten (tools/tp-gamefile, a route one leg longer)
# and the page shows the new cards within 2 seconds. The two screenshots are kept in
# TP_SERVE_SHOTS when it is set, to be looked at.
set -euo pipefail
report="$(realpath "$1")"
build="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
# shellcheck source=serve_lib.sh
. "$here/serve_lib.sh"
serve_workdir browser
command -v chromium >/dev/null || fail "no chromium (tools/deps.sh installs it)"
game="$TP_WORK/game"
cat "$source_dir/tools/sample/campaigns.txt" "$source_dir/tools/sample/names.txt" >"$TP_WORK/sample.txt"
awk '{ print } $0 == "wp 8000 9000 80 450 0" && !done { print "wp 5000 4000 80 450 0"; done = 1 }' \
    "$TP_WORK/sample.txt" >"$TP_WORK/longer.txt"
mkdir "$TP_WORK/longer"
"$build/tools/tp-gamefile" -o "$TP_WORK/longer" "$TP_WORK/longer.txt" >/dev/null
cmp -s "$game/SQUAD1.CAM" "$TP_WORK/longer/SQUAD1.CAM" && fail "the longer route is the same file"
# The campaign being planned.
printf '\r\nHiFi/Complex\r\nSummary\r\n\r\nBACKUP\r\nSQUAD1.CAM\r\n 5\r\n' >"$game/TANKPLOT.CFG"

serve_start 127.0.0.1 "$game"
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$TP_WORK/profile" --remote-debugging-port=0)
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
chromium "${flags[@]}" about:blank 2>"$TP_WORK/chromium.err" &
serve_pids+=($!)
port=""
for _ in $(seq 150); do
    port=$(sed -n 's|^DevTools listening on ws://127.0.0.1:\([0-9]*\)/.*|\1|p' "$TP_WORK/chromium.err")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "chromium did not start: $(tail -5 "$TP_WORK/chromium.err")"

python3 "$here/browser.py" "$port" "$SERVE_URL" "$TP_WORK/shot" \
    "$build/tools/tp-gamefile" -o "$game" "$TP_WORK/longer.txt" || fail "the page in chromium"
# The screenshots hold the cards: far from one colour, and not the same before and after.
for n in 1 2; do
    spread=$(convert "$TP_WORK/shot-$n.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "screenshot $n is all of one shade ($spread)"
done
cmp -s "$TP_WORK/shot-1.png" "$TP_WORK/shot-2.png" && fail "the screenshots before and after are the same"
if [ -n "${TP_SERVE_SHOTS:-}" ]; then cp "$TP_WORK"/shot-*.png "$TP_SERVE_SHOTS"/; fi
serve_stop TERM
[ "$SERVE_STATUS" = 0 ] || fail "status $SERVE_STATUS"
echo "ok"
