#!/usr/bin/env bash
# Ctrl+C (SIGINT) on the real pokorina-sim: a long simulate run, alone with its history or in
# parts, ends with the summary of the games played so far, the history holding every one of
# them, and status 130; a long graph draws the games played so far.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wait-until.bash"
sim="$build_dir/tools/pokorina-sim"
sim_pid=""
trap '[ -n "$sim_pid" ] && kill -KILL "$sim_pid" 2>/dev/null; cleanup' EXIT

# whether the simulator catches SIGINT (bit 2 of the caught signals' mask): the simulator
# itself, not the shell that starts it, which catches SIGINT too until it has run it
catches_interrupt() {
    local mask
    [ "$(cat "/proc/$sim_pid/comm" 2>/dev/null)" = pokorina-sim ] || return 1
    mask=$(sed -n 's/^SigCgt:\s*//p' "/proc/$sim_pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 1) & 1))
}
has_games() { [ "$(history_games "$work_dir/h.db")" -gt 1000 ] 2>/dev/null; }

interrupt_and_check() {
    kill -INT "$sim_pid"
    local status=0
    wait "$sim_pid" || status=$?
    sim_pid=""
    [ "$status" -eq 130 ] || fail "$1 ends with $status, not 130"
    summary_games=$(sed -n -e 's/^games  *\([0-9]*\)$/\1/p' -e 's/^games=\([0-9]*\) .*/\1/p' \
        "$work_dir/out")
    [ -n "$summary_games" ] || fail "$1 prints no summary: $(cat "$work_dir/out")"
    grep -qx "pokorina-sim: interrupted after $summary_games games" "$work_dir/err" ||
        fail "$1: $(cat "$work_dir/err")"
}

# A background job of a script starts with SIGINT ignored: give it the default back.
env --default-signal=INT "$sim" simulate --seed 8 --games 1000000000 --history "$work_dir/h.db" \
    >"$work_dir/out" 2>"$work_dir/err" &
sim_pid=$!
wait_until catches_interrupt
wait_until has_games
interrupt_and_check "simulate --history"
[ "$(history_games "$work_dir/h.db")" = "$summary_games" ] ||
    fail "the history holds $(history_games "$work_dir/h.db") games, the summary $summary_games"

env --default-signal=INT "$sim" simulate --seed 8 --jobs 3 --games 1000000000 \
    >"$work_dir/out" 2>"$work_dir/err" &
sim_pid=$!
wait_until catches_interrupt
interrupt_and_check "simulate --jobs 3"

env --default-signal=INT "$sim" graph --seed 8 --games 1000000000 --out "$work_dir/long.svg" \
    >"$work_dir/out" 2>"$work_dir/err" &
sim_pid=$!
wait_until catches_interrupt
interrupt_and_check "graph"
grep -q "coins over $summary_games games" "$work_dir/long.svg" || fail "graph drew no graph"
echo "sim-interrupt: ok"
