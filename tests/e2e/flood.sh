#!/usr/bin/env bash
# The close box and SIGTERM end the game with its save even under a flood of input: 500 quick
# Alt+F8 presses, each a display switch with a save, and then keys at about 2,000 events a
# second that go on until the game has ended. The game's queue is then far longer than it can
# handle. Up to the request the flood holds keys that change nothing in play (Up, Down), so the
# credit at the request is the 300 coins the game started with; from the request on it holds
# bets (Space), each of which would take a coin if it were handled. The saved credit must be
# exactly 300: nothing queued behind the request is handled. How soon the game ends is measured
# by bench/quit-under-flood.sh; here the limit is only a generous bound.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager
flood_pid=""
trap 'if [ -n "$flood_pid" ]; then kill "$flood_pid" 2>/dev/null || true; fi; cleanup' EXIT

# Rounds of 300 keys, a press and a release each, sent at once and then paced to about 2,000
# events a second: Up and Down until the file "requested" exists, Space from then on. The file
# "rounds" counts the rounds sent.
flood() {
    local rounds=0 round_start rest
    while kill -0 "$game_pid" 2>/dev/null; do
        round_start=$(date +%s%N)
        if [ -e "$work_dir/requested" ]; then
            xdotool key --delay 0 --repeat 300 space 2>/dev/null || true
        else
            xdotool key --delay 0 --repeat 150 Up Down 2>/dev/null || true
        fi
        rounds=$((rounds + 1))
        echo "$rounds" >"$work_dir/rounds"
        rest=$((300000000 - ($(date +%s%N) - round_start)))
        if [ "$rest" -gt 0 ]; then
            sleep "0.$(printf '%09d' "$rest")"
        fi
    done
}

# the rounds sent so far (0 while the file is being written)
rounds_sent() {
    local rounds
    rounds=$(cat "$work_dir/rounds" 2>/dev/null || true)
    echo "${rounds:-0}"
}

for ending in "close box" "SIGTERM"; do
    rm -f "$work_dir/requested" "$work_dir/rounds"
    coin_file 300 2 6 >"$work_dir/Coin.dat"
    start_game
    window=$(game_window)
    xdotool windowfocus --sync "$window"
    wait_for_play_screen "$window"
    rm "$work_dir/Coin.dat"

    xdotool key --delay 1 --repeat 500 alt+F8
    flood &
    flood_pid=$!
    # The request comes once the flood has sent some 3,000 key events.
    five_rounds_sent() { [ "$(rounds_sent)" -ge 5 ]; }
    keep_trying five_rounds_sent || fail "the flood did not start"

    start=$(date +%s%N)
    if [ "$ending" = "close box" ]; then
        # The helper returns once the X server has queued the close box for the game, ahead
        # of every key sent after it.
        "$close_window" "$(game_window)"
    else
        kill -TERM "$game_pid"
    fi
    touch "$work_dir/requested"
    status=0
    wait_game_end || status=$?
    took=$((($(date +%s%N) - start) / 1000000))
    kill "$flood_pid" 2>/dev/null || true
    wait "$flood_pid" 2>/dev/null || true
    flood_pid=""
    [ "$status" -eq 0 ] || fail "$ending: the game ended with status $status"
    [ -f "$work_dir/Coin.dat" ] || fail "$ending under the flood wrote no coin file"
    [ "$(cat "$work_dir/Coin.dat")" = "$(coin_file 300 2 6)" ] ||
        fail "$ending: Coin.dat is not the credit at the request (300 coins, a whole save):" \
            "$(od -c "$work_dir/Coin.dat")"
    leftovers=$(find "$work_dir" -name '.Coin.dat.new.*')
    [ -z "$leftovers" ] || fail "$ending: a save was left half made: $leftovers"
    echo "$ending under the flood: the game ended within $took ms with 300 coins saved"
done
echo "flood test passed"
