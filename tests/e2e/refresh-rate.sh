#!/usr/bin/env bash
# The game keeps 60 ticks a second on a screen that refreshes 143.88 times a second, as on a
# 60 Hz one: every duration of the game counts ticks. The same seeded run is played on each
# (a top prize, with --reduce-flashing) and traced tick by tick (POKORINA_TICK_TRACE). On the
# fast screen no second of real time holds more than 66 ticks, and the reduced celebration
# changes at most 3 times in any second; both runs tick alike until the first key.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/tick-trace.bash"
start_xvfb
start_window_manager

# ticks before the bets, compared between the runs
ticks_before_keys=180

# One run at a refresh rate, the trace's name after it: seed 12 makes the first game a top prize at Setting 2, Mode 2 with
# five coins bet; the run goes on until the celebration has stood for 180 ticks after the
# payout. The trace is left in $work_dir/trace-NAME.txt.
play_at() {
    local rate="$1" name="$2"
    set_refresh_rate "$rate"
    rm -f "$work_dir/History.db"
    coin_file 300 2 2 >"$work_dir/Coin.dat"
    trace="$work_dir/trace-$name.txt"
    start_game POKORINA_SEED=12 POKORINA_TICK_TRACE="$trace"
    window=$(game_window)
    xdotool windowfocus --sync "$window"
    wait_for_trace "$trace" "ticks-at-least $ticks_before_keys" "$ticks_before_keys ticks"
    xdotool key --window "$window" space space space space space
    wait_for_trace "$trace" "celebrated 180" "the top prize paid and celebrated"
    kill -TERM "$game_pid"
    wait_game_end 60 || fail "the game at $rate Hz did not end cleanly"
    stop_refresh_rate
}

game_args=(--reduce-flashing)
play_at 60 60hz
play_at 143.88 144hz
# the celebration as the game draws it, for the figures
game_args=()
play_at 60 60hz-flashing

python3 "$trace_tool" report "$work_dir"/trace-{60hz,144hz,60hz-flashing}.txt
python3 "$trace_tool" check "$work_dir/trace-144hz.txt" 66 3 ||
    fail "at 143.88 Hz the game ticked too fast or the celebration changed too often"
python3 "$trace_tool" same "$work_dir/trace-60hz.txt" "$work_dir/trace-144hz.txt" \
    "$ticks_before_keys" || fail "the runs at 60 Hz and at 143.88 Hz did not tick alike"
echo "refresh-rate test passed"
