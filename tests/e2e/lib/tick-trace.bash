# For the end-to-end tests that watch the game tick by tick: the screen's refresh rate, and
# waits on the game's tick trace (POKORINA_TICK_TRACE, read by tick_trace.py). Source after
# xvfb.bash.
trace_tool="$(dirname "${BASH_SOURCE[0]}")/tick_trace.py"
refresh_rate_pid=""
trap 'stop_refresh_rate; cleanup' EXIT

stop_refresh_rate() {
    if [ -n "$refresh_rate_pid" ]; then
        kill "$refresh_rate_pid" 2>/dev/null || true
        wait "$refresh_rate_pid" 2>/dev/null || true
        refresh_rate_pid=""
    fi
}

# Give the screen a mode that refreshes this many times a second; it stays until
# stop_refresh_rate (the helper keeps it while it runs).
set_refresh_rate() {
    stop_refresh_rate
    "$build_dir/tests/pokorina_set_refresh_rate" "$1" >"$work_dir/refresh-rate.out" \
        2>"$work_dir/refresh-rate.err" &
    refresh_rate_pid=$!
    for _ in $(seq 600); do
        grep -q '^set$' "$work_dir/refresh-rate.out" && return 0
        kill -0 "$refresh_rate_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "the screen could not refresh at $1 Hz: $(cat "$work_dir/refresh-rate.err")"
}

# wait_for_trace TRACE "COMMAND ARGUMENT" WHAT: wait, at most a minute, until tick_trace.py
# COMMAND TRACE ARGUMENT holds
wait_for_trace() {
    local trace="$1" what="$3"
    local -a condition
    read -r -a condition <<<"$2"
    for _ in $(seq 600); do
        [ -f "$trace" ] && python3 "$trace_tool" "${condition[0]}" "$trace" "${condition[@]:1}" &&
            return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $what"
        sleep 0.1
    done
    fail "no $what within a minute"
}
