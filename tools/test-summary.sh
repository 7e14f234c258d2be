# shellcheck shell=bash
# The one line that sums up a ctest run for tools/test-all.sh. Source this file.
#
#   test_summary LABEL LOG STATUS    prints "LABEL: N tests passed." or "LABEL: F of N tests
#                                    failed." from ctest's own count in LOG; STATUS is ctest's
#                                    exit status, which decides when LOG has no count.

test_summary() {
    local label="$1" log="$2" status="$3" count failed total
    count="$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null | tail -1)"
    if [ -z "$count" ]; then
        if [ "$status" = 0 ]; then
            echo "$label: no tests were run."
        else
            echo "$label: ctest failed (status $status) before counting its tests."
        fi
        return
    fi
    failed="${count%% *}"
    total="${count##* }"
    if [ "$failed" = 0 ] && [ "$status" = 0 ]; then
        echo "$label: $total tests passed."
    else
        echo "$label: $failed of $total tests failed."
    fi
}
