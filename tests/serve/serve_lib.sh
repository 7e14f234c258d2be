# shellcheck shell=bash
# Helpers for the tests of tankplot-report --serve. Source after setting `report` (the
# program) and `build` (its build directory).
#
#   serve_workdir NAME         a fresh TP_WORK with the pristine sample copied to $TP_WORK/game;
#                              at exit the servers started here are ended and TP_WORK removed
#   serve_start ADDR DIR       starts the server on ADDR:0 for DIR in the background; sets
#                              SERVE_PID, SERVE_URL (the address it prints, token and all),
#                              SERVE_BASE (http://host:port) and SERVE_TOKEN (empty without one)
#   serve_stop [SIGNAL]        signals it (TERM by default) and sets SERVE_STATUS to its status
#   fetch [CURL-ARGS] URL      the HTTP status only, the body in $TP_WORK/body
#   fail MESSAGE               prints MESSAGE and the server's output, exits 1

serve_pids=()
serve_cleanup() {
    local p
    for p in "${serve_pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$TP_WORK"
}
serve_workdir() {
    TP_WORK="$(mktemp -d "/tmp/tp_serve_${1}_XXXXXX")"
    trap serve_cleanup EXIT
    cp -r "$build/share/tankplot/sample" "$TP_WORK/game"
}
fail() {
    echo "FAIL: $*" >&2
    [ -f "$TP_WORK/out" ] && { echo "--- server's output:" >&2; cat "$TP_WORK/out" "$TP_WORK/err" >&2; }
    exit 1
}
serve_start() {
    : >"$TP_WORK/out"
    : >"$TP_WORK/err"
    "$report" --serve --listen "$1:0" "$2" >"$TP_WORK/out" 2>"$TP_WORK/err" &
    SERVE_PID=$!
    serve_pids+=("$SERVE_PID")
    local i
    for i in $(seq 100); do
        SERVE_URL=$(grep -o 'http://[^ ]*' "$TP_WORK/out" || true)
        [ -n "$SERVE_URL" ] && break
        kill -0 "$SERVE_PID" 2>/dev/null || fail "the server ended at start"
        sleep 0.1
    done
    [ -n "$SERVE_URL" ] || fail "no address printed"
    SERVE_BASE=${SERVE_URL%/*}
    SERVE_TOKEN=$(sed -n 's/.*[?]t=//p' <<<"$SERVE_URL")
}
serve_stop() {
    kill -"${1:-TERM}" "$SERVE_PID"
    SERVE_STATUS=0
    wait "$SERVE_PID" || SERVE_STATUS=$?
}
fetch() { curl -s --max-time 10 -o "$TP_WORK/body" -w '%{http_code}' "$@" || true; }
