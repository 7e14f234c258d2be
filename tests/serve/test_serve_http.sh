#!/usr/bin/env bash
# tankplot-report --serve as a client meets it: what it serves on loopback, the token on any
# other address, the paths and methods it refuses, oversized and silent clients, a mission
# caught being rewritten, and how it ends (Ctrl-C, SIGTERM, a closed terminal, kill -9).
set -euo pipefail
report="$(realpath "$1")"
build="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=serve_lib.sh
. "$here/serve_lib.sh"
serve_workdir http
game="$TP_WORK/game"
printf '\r\nModerate\r\nSummary\r\n\r\nBACKUP\r\nREDFL1.FLA\r\n 7\r\n' >"$game/TANKPLOT.CFG"

# A directory that cannot be served: status 2 and why.
status=0
"$report" --serve "$TP_WORK/nowhere" 2>"$TP_WORK/err" || status=$?
[ "$status" = 2 ] || fail "a missing directory: status $status"
grep -q "cannot serve the game directory $TP_WORK/nowhere: No such file or directory" "$TP_WORK/err" || fail "$(cat "$TP_WORK/err")"
status=0
"$report" --serve "$game/SQUAD1.CAM" 2>"$TP_WORK/err" || status=$?
[ "$status" = 2 ] || fail "a file as the directory: status $status"
status=0
"$report" --serve --listen localhost "$game" 2>"$TP_WORK/err" || status=$?
[ "$status" = 2 ] || fail "--listen without a port: status $status"

status=0
"$report" --serve --listen localhost:0 "$game" 2>"$TP_WORK/err" || status=$?
[ "$status" = 1 ] || fail "--listen with a name: status $status"
grep -q "needs a numeric IPv4 or IPv6 address, not 'localhost'" "$TP_WORK/err" || fail "$(cat "$TP_WORK/err")"
# ::1 is this machine too: no token (where the system has IPv6 at all).
if python3 -c 'import socket; socket.socket(socket.AF_INET6).bind(("::1", 0))' 2>/dev/null; then
    serve_start '[::1]' "$game"
    [ -z "$SERVE_TOKEN" ] || fail "a token on ::1: $SERVE_URL"
    [[ "$SERVE_URL" == "http://[::1]:"* ]] || fail "the address for ::1: $SERVE_URL"
    [ "$(fetch -g "$SERVE_BASE/state")" = 200 ] || fail "no state on ::1"
    serve_stop TERM
fi

# On 127.0.0.1: no token, and the mission of TANKPLOT.CFG's line 6 with its model and factor.
serve_start 127.0.0.1 "$game"
[ -z "$SERVE_TOKEN" ] || fail "a token on 127.0.0.1: $SERVE_URL"
grep -q 'QR code' "$TP_WORK/out" && fail "a QR code for 127.0.0.1"
[ "$(fetch "$SERVE_BASE/")" = 200 ] || fail "no page"
grep -q '<title>Tankplot: the live card</title>' "$TP_WORK/body" || fail "not the page"
grep -Eq '(src|href)="?(https?:)?//' "$TP_WORK/body" && fail "the page loads something from outside"
[ "$(fetch "$SERVE_BASE/state")" = 200 ] || fail "no state"
python3 - "$TP_WORK/body" <<'PY' || fail "state: $(cat "$TP_WORK/body")"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["current"] == "REDFL1.FLA" and s["mission"] == "REDFL1.FLA", s
assert s["missions"] == ["SQUAD1.CAM", "SQUAD2.CAM", "REDFL1.FLA", "REDFL2.FLA", "MISSION1.KFM"], s["missions"]
assert s["configModelName"] == "Moderate" and s["configFactor"] == 7 and s["model"] == 1 and s["factor"] == 7, s
assert not s["rewriting"] and s["problem"] == "", s
PY
# Another model and factor for the page leave the file as it is.
[ "$(fetch "$SERVE_BASE/state?m=SQUAD1.CAM&model=3&factor=2")" = 200 ] || fail "no state of SQUAD1.CAM"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["mission"]=="SQUAD1.CAM" and s["model"]==3 and s["factor"]==2 and s["flights"]==[1,2] and s["description"], s' "$TP_WORK/body" || fail "state: $(cat "$TP_WORK/body")"
[ "$(fetch "$SERVE_BASE/card?m=0&f=2")" = 200 ] || fail "no card of SQUAD1.CAM's flight 2"
[ "$(head -c 8 "$TP_WORK/body" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the card is no PNG"
cp "$TP_WORK/body" "$TP_WORK/card-before.png"
[ "$(fetch "$SERVE_BASE/card?m=0&f=3")" = 404 ] || fail "a card of a flight SQUAD1.CAM does not have"
[ "$(fetch -I "$SERVE_BASE/")" = 200 ] || fail "HEAD"
# A site that points its own name at this machine gets nothing; this machine's names do.
[ "$(fetch -H "Host: rebound.example:${SERVE_BASE##*:}" "$SERVE_BASE/state")" = 403 ] || fail "a foreign Host"
[ "$(fetch -H "Host: localhost:${SERVE_BASE##*:}" "$SERVE_BASE/state")" = 200 ] || fail "Host: localhost"
for m in POST PUT DELETE OPTIONS; do
    [ "$(fetch -X "$m" "$SERVE_BASE/")" = 405 ] || fail "$m"
done

# Paths: nothing but what the server makes; a link out of the directory is no mission of it.
head -c 1506 /dev/zero >"$TP_WORK/OUTSIDE.FLA"
ln -s "$TP_WORK/OUTSIDE.FLA" "$game/LINKOUT.FLA"
for p in '/SQUAD1.CAM' '/../SQUAD1.CAM' '/%2e%2e/%2e%2e/etc/passwd' '/state/../SQUAD1.CAM' '/state%2F..%2FSQUAD1.CAM' \
    '/state?m=..%2Fgame%2FSQUAD1.CAM' '/state?m=%2Fetc%2Fpasswd' '/state?m=LINKOUT.FLA' '/card?m=LINKOUT.FLA&f=1' \
    '/state?m=squad1.cam' '/state?m=9'; do
    [ "$(fetch --path-as-is "$SERVE_BASE$p")" = 404 ] || fail "$p is not refused"
done
rm "$game/LINKOUT.FLA"
# Request line and headers beyond 8 KB.
big=$(head -c 9000 /dev/zero | tr '\0' a)
code=$(fetch -H "X-Big: $big" "$SERVE_BASE/")
[ "$code" = 431 ] || fail "an oversized header: $code"
code=$(fetch "$SERVE_BASE/state?m=$big")
[ "$code" = 431 ] || [ "$code" = 414 ] || fail "an oversized request line: $code"

# A mission caught half written: the last good cards and a line saying so, never an error.
cp "$game/SQUAD1.CAM" "$TP_WORK/SQUAD1.CAM"
head -c 5000 "$TP_WORK/SQUAD1.CAM" >"$game/SQUAD1.CAM"
[ "$(fetch "$SERVE_BASE/state?m=SQUAD1.CAM")" = 200 ] || fail "no state while rewritten"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["rewriting"] and s["flights"]==[1,2], s' "$TP_WORK/body" || fail "state while rewritten: $(cat "$TP_WORK/body")"
[ "$(fetch "$SERVE_BASE/card?m=SQUAD1.CAM&f=2")" = 200 ] || fail "no last good card"
cmp -s "$TP_WORK/body" "$TP_WORK/card-before.png" || fail "the card while rewritten is not the last good one"
cp "$TP_WORK/SQUAD1.CAM" "$game/SQUAD1.CAM"
[ "$(fetch "$SERVE_BASE/state?m=SQUAD1.CAM")" = 200 ] || fail "no state"
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert not s["rewriting"], s' "$TP_WORK/body" || fail "still rewriting"

# 1,000 connections that send nothing: the server takes 16 at once, drops the rest at once and
# those 16 after its timeout, and answers again afterwards.
python3 - "${SERVE_BASE#http://}" <<'PY' || fail "silent connections"
import socket, sys, time
host, port = sys.argv[1].rsplit(":", 1)
socks = []
for _ in range(1000):
    s = socket.create_connection((host, int(port)), timeout=5)
    socks.append(s)
start = time.time()
open_ = set(range(len(socks)))
while open_ and time.time() - start < 20:
    for i in list(open_):
        socks[i].settimeout(0.001)
        try:
            if socks[i].recv(1) == b"":
                open_.discard(i)
        except socket.timeout:
            pass
        except OSError:
            open_.discard(i)
    time.sleep(0.2)
assert not open_, f"{len(open_)} connections still open after {time.time() - start:.0f} s"
for s in socks:
    s.close()
PY
answered=no
for _ in $(seq 30); do
    [ "$(fetch "$SERVE_BASE/")" = 200 ] && answered=yes && break
    sleep 0.1
done
[ $answered = yes ] || fail "no answer within 3 seconds after the silent connections"

# The port in use: a second server says so, status 1.
port=${SERVE_BASE##*:}
status=0
"$report" --serve --listen "127.0.0.1:$port" "$game" >/dev/null 2>"$TP_WORK/err2" || status=$?
[ "$status" = 1 ] || fail "a port in use: status $status"
grep -q "port $port of 127.0.0.1 is in use" "$TP_WORK/err2" || fail "$(cat "$TP_WORK/err2")"

# SIGTERM: status 0 and the port free again at once.
serve_stop TERM
[ "$SERVE_STATUS" = 0 ] || fail "SIGTERM: status $SERVE_STATUS"
"$report" --serve --listen "127.0.0.1:$port" "$game" >"$TP_WORK/out3" 2>&1 &
again=$!
serve_pids+=("$again")
tp_until_text() { for _ in $(seq 50); do grep -q "$1" "$2" && return 0; sleep 0.1; done; return 1; }
tp_until_text "Open http://127.0.0.1:$port/" "$TP_WORK/out3" || fail "the port is not free again: $(cat "$TP_WORK/out3")"
kill -TERM "$again"
wait "$again" || fail "the second server's status: $?"

# On another loopback address the token guards every URL.
serve_start 127.0.0.2 "$game"
[[ "$SERVE_TOKEN" =~ ^[0-9a-f]{32}$ ]] || fail "no 128-bit token in $SERVE_URL"
grep -q 'QR code' "$TP_WORK/out" || fail "no QR code"
python3 "$here/qr_text.py" "$TP_WORK/out" "$TP_WORK/qr.pbm"
[ "$(zbarimg --raw -q "$TP_WORK/qr.pbm" 2>/dev/null)" = "$SERVE_URL" ] || fail "the QR code does not read as $SERVE_URL"
for p in '/' '/state' '/card?f=1' '/events' '/nothing' '/?t=' "/?t=${SERVE_TOKEN%?}" "/?t=${SERVE_TOKEN}0" '/../SQUAD1.CAM'; do
    [ "$(fetch --path-as-is "$SERVE_BASE$p")" = 403 ] || fail "$p without the token is not forbidden"
    [ "$(wc -c <"$TP_WORK/body")" -lt 40 ] || fail "a refusal says more than its status: $(cat "$TP_WORK/body")"
done
[ "$(fetch -X POST "$SERVE_BASE/")" = 403 ] || fail "POST without the token"
[ "$(fetch "$SERVE_URL")" = 200 ] || fail "the printed address"
[ "$(fetch "$SERVE_BASE/card?f=1&t=$SERVE_TOKEN")" = 200 ] || fail "a card with the token"
[ "$(fetch --path-as-is "$SERVE_BASE/../SQUAD1.CAM?t=$SERVE_TOKEN")" = 404 ] || fail "a path out with the token"
serve_stop HUP
[ "$SERVE_STATUS" = 129 ] || fail "a closed terminal: status $SERVE_STATUS"

# kill -9 leaves the directory as it was.
(cd "$game" && find . -printf '%p %s %T@\n' | sort) >"$TP_WORK/before"
serve_start 127.0.0.1 "$game"
fetch "$SERVE_BASE/card?f=1" >/dev/null
serve_stop KILL
(cd "$game" && find . -printf '%p %s %T@\n' | sort) >"$TP_WORK/after"
diff "$TP_WORK/before" "$TP_WORK/after" >&2 || fail "the directory changed"

# Ctrl-C in a terminal: status 0. The server runs in an interactive shell, as a user starts
# it, which then tells its status.
. "$here/../e2e/lib.sh"
tp_start -d "$game" env PS1='$ ' bash --norc --noprofile -i
tp_wait '$' 5 || fail "no shell prompt"
tp_type "$(printf '%q' "$report") --serve --listen 127.0.0.1:0"
tp_keys Enter
tp_expect "Ctrl-C ends the server."
tp_keys C-c
tp_type 'echo "status $?"'
tp_keys Enter
tp_wait "status 0" 5 || fail "Ctrl-C: $(tp_screen | grep status)"
tp_kill
echo "ok"
