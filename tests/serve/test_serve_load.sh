#!/usr/bin/env bash
# 50 clients at once for TP_LOAD_SECONDS (60 by default) on loopback while SQUAD1.CAM is
# rewritten every second: every response whole, the server's memory flat, no crash, and the
# event stream never more than one message per change.
set -euo pipefail
report="$(realpath "$1")"
build="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${TP_LOAD_SECONDS:-60}"
# shellcheck source=serve_lib.sh
. "$here/serve_lib.sh"
serve_workdir load
game="$TP_WORK/game"
cp "$game/SQUAD1.CAM" "$TP_WORK/a.cam"
# The same campaign with its first flight's first waypoint moved: another file of the same size.
python3 - "$TP_WORK/a.cam" "$TP_WORK/b.cam" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 2] ^= 0xFF
open(sys.argv[2], "wb").write(data)
PY

serve_start 127.0.0.1 "$game"
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$SERVE_PID/status"; }
python3 "$here/load.py" "$SERVE_BASE" "$seconds" 50 >"$TP_WORK/load.json" &
load=$!
serve_pids+=("$load")
rewrites=0
early=""
for s in $(seq "$seconds"); do
    # The game writes the file in place: it may be caught half written.
    if [ $((s % 2)) = 0 ]; then cat "$TP_WORK/a.cam" >"$game/SQUAD1.CAM"; else cat "$TP_WORK/b.cam" >"$game/SQUAD1.CAM"; fi
    rewrites=$((rewrites + 1))
    [ "$s" = $((seconds / 4 + 1)) ] && early=$(rss)
    sleep 1
done
wait "$load" || fail "the clients failed"
late=$(rss)
kill -0 "$SERVE_PID" 2>/dev/null || fail "the server is gone"
cat "$TP_WORK/load.json"
python3 - "$TP_WORK/load.json" "$rewrites" "$early" "$late" <<'PY' || fail "under load"
import json, sys
r = json.load(open(sys.argv[1]))
rewrites, early, late = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
assert r["fault_count"] == 0, r["faults"]
assert r["responses"] > 500, f"only {r['responses']} responses"
# One message per settled change at most, and the first of each stream tells where it stands.
assert len(r["versions"]) <= rewrites + 1, r["versions"]
assert r["messages"] <= 5 * (rewrites + 1) + 20, r["messages"]
assert len(r["versions"]) > rewrites // 4, f"only {len(r['versions'])} changes told of {rewrites}"
# Memory flat: the card cache is bounded, nothing grows with the requests.
assert late - early < 20000, f"memory grew from {early} kB to {late} kB"
print(f"memory {early} kB after a quarter, {late} kB at the end")
PY
serve_stop TERM
[ "$SERVE_STATUS" = 0 ] || fail "status $SERVE_STATUS"
echo "ok"
