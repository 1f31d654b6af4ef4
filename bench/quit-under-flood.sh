#!/usr/bin/env bash
# How long the game takes to end, with its save, when asked to under a flood of input: 500 quick
# Alt+F8 presses, then keys at about 2,000 events a second until it has ended; then the close
# box or SIGTERM. The time runs from the request to the end of the process, as its parent sees
# it; for the close box it includes starting the helper that sends it and the X server's
# delivery. Prints the machine's load, each run, then the median and the spread of each way.
# Usage: bench/quit-under-flood.sh BUILD_DIR [RUNS]
build_dir="$(cd "$1" && pwd)"
runs="${2:-7}"
set -- "$build_dir/pokorina" "$build_dir"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib/xvfb.bash"
start_xvfb
start_window_manager
flood_pid=""
trap 'if [ -n "$flood_pid" ]; then kill "$flood_pid" 2>/dev/null || true; fi; cleanup' EXIT

# microseconds of the wall clock, read without starting a process
now_us() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}

one_run() {
    local ending="$1"
    coin_file 300 2 6 >"$work_dir/Coin.dat"
    start_game
    window=$(game_window)
    xdotool windowfocus --sync "$window"
    wait_for_play_screen "$window"
    xdotool key --delay 1 --repeat 500 alt+F8
    rm -f "$work_dir/rounds"
    (
        while kill -0 "$game_pid" 2>/dev/null; do
            round_start=$(date +%s%N)
            xdotool key --delay 0 --repeat 100 Up space Down 2>/dev/null || true
            echo x >>"$work_dir/rounds"
            rest=$((300000000 - ($(date +%s%N) - round_start)))
            [ "$rest" -gt 0 ] && sleep "0.$(printf '%09d' "$rest")"
        done
    ) &
    flood_pid=$!
    until [ "$(cat "$work_dir/rounds" 2>/dev/null | wc -l)" -ge 5 ]; do sleep 0.1; done
    window=$(game_window)
    local start
    start=$(now_us)
    if [ "$ending" = "close box" ]; then
        "$close_window" "$window"
    else
        kill -TERM "$game_pid"
    fi
    wait "$game_pid" 2>/dev/null || true
    echo $((($(now_us) - start) / 1000))
    game_pid=""
    kill "$flood_pid" 2>/dev/null || true
    wait "$flood_pid" 2>/dev/null || true
    flood_pid=""
}

echo "load before: $(uptime)"
for ending in "close box" "SIGTERM"; do
    times=()
    for _ in $(seq "$runs"); do
        times+=("$(one_run "$ending")")
        echo "$ending: ${times[-1]} ms"
    done
    sorted=($(printf '%s\n' "${times[@]}" | sort -n))
    echo "$ending under the flood: median ${sorted[$((${#sorted[@]} / 2))]} ms," \
        "from ${sorted[0]} to ${sorted[-1]} ms over ${#sorted[@]} runs"
done
echo "load after: $(uptime)"
