#!/usr/bin/env bash
# The close box ends the game with its save even under a flood of input: 500 quick Alt+F8
# presses, each a display switch with a save, and then keys at about 2,000 events a second
# that go on until the game has ended. The game's queue is then far longer than it can handle;
# the close box must still be answered at once (within 1 s: bench/quit-under-flood measures
# it; here the limit is generous, and the time taken is printed).
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager
flood_pid=""
trap 'if [ -n "$flood_pid" ]; then kill "$flood_pid" 2>/dev/null || true; fi; cleanup' EXIT

coin_file 300 2 6 >"$work_dir/Coin.dat"
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
rm "$work_dir/Coin.dat"

xdotool key --delay 1 --repeat 500 alt+F8
# Rounds of 300 keys, a press and a release each, sent at once and then paced to about 2,000
# events a second. The file counts the rounds sent.
(
    rounds=0
    while kill -0 "$game_pid" 2>/dev/null; do
        round_start=$(date +%s%N)
        xdotool key --delay 0 --repeat 100 Up space Down 2>/dev/null || true
        rounds=$((rounds + 1))
        echo "$rounds" >"$work_dir/rounds"
        rest=$((300000000 - ($(date +%s%N) - round_start)))
        if [ "$rest" -gt 0 ]; then
            sleep "0.$(printf '%09d' "$rest")"
        fi
    done
) &
flood_pid=$!
# The close box comes once the flood has sent some 3,000 key events.
for _ in $(seq 300); do
    [ "$(cat "$work_dir/rounds" 2>/dev/null || echo 0)" -ge 5 ] && break
    sleep 0.1
done
[ "$(cat "$work_dir/rounds" 2>/dev/null || echo 0)" -ge 5 ] || fail "the flood did not start"

window=$(game_window)
start=$(date +%s%N)
"$close_window" "$window"
status=0
wait_game_end 15 || status=$?
took=$((($(date +%s%N) - start) / 1000000))
kill "$flood_pid" 2>/dev/null || true
wait "$flood_pid" 2>/dev/null || true
flood_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ -f "$work_dir/Coin.dat" ] || fail "the close box under the flood wrote no coin file"
read -r coins setting mode _ < <(tr -d '\r' <"$work_dir/Coin.dat" | paste -sd ' ')
[ "$(cat "$work_dir/Coin.dat")" = "$(coin_file "$coins" "$setting" "$mode")" ] ||
    fail "the coin file is not a whole save: $(od -c "$work_dir/Coin.dat")"
echo "the close box under the flood ended the game within $took ms; Coin.dat holds $coins coins"
echo "flood test passed"
