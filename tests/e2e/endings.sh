#!/usr/bin/env bash
# Every way a run can end that the game can catch writes the coin file as the close box does:
# the close box itself, SIGHUP (the terminal closed, a logout), SIGQUIT, SIGTERM, SIGINT,
# SIGPIPE, a signal while the window is minimised (the loop then waits without ticking), and
# the X server going away. Each run starts with 300 coins and bets three of them, so the credit
# is 297 (the bet is not in the credit); F5 writes that credit, which shows that the bets were
# handled, and then the file is taken away: the file found after the ending is the ending's.
# Then the reels start, which may move the machine's mode, and every ending keeps that
# unfinished spin in the play history.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager

first_line() { head -1 "$work_dir/Coin.dat" 2>/dev/null | tr -d '\r'; }

play_three_coins() {
    coin_file 300 2 6 >"$work_dir/Coin.dat"
    # A background job of a script starts with SIGINT and SIGQUIT ignored, and the game keeps
    # a signal ignored that it was started with: here it gets every signal as a desktop does.
    start_game env --default-signal=HUP,INT,QUIT,TERM,PIPE
    window=$(game_window)
    xdotool windowfocus --sync "$window"
    wait_for_play_screen "$window"
    xdotool key --window "$window" space space space F5
    saved_297() { [ "$(first_line)" = "297" ]; }
    keep_trying saved_297 || fail "the three bets and F5 did not write 297 coins"
    rm "$work_dir/Coin.dat"
    start_the_reels
}

# the first reel's window as the screen shows it now
first_reel_picture() {
    screenshot "$window" "$1"
    convert "$1" -crop 50x139+33+90 +repage "$1"
}

# Return starts the reels; they run once the first reel's window changes.
start_the_reels() {
    first_reel_picture "$work_dir/standing.png"
    xdotool key --window "$window" Return
    first_reel_moved() {
        first_reel_picture "$work_dir/now.png"
        changed=$(compare -metric AE "$work_dir/standing.png" "$work_dir/now.png" null: 2>&1 || true)
        [ "$changed" != "0" ]
    }
    keep_trying first_reel_moved || fail "the reels did not start"
}

last_history_entry() {
    python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT kind FROM entries ORDER BY id DESC LIMIT 1").fetchone()[0])' \
        "$work_dir/History.db"
}

# the X server goes away as when it crashes; its lock and socket are left to clear, unless
# another test's server has taken the number since (a dead server's lock is free to take)
kill_x_server() {
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    local lock="/tmp/.X${DISPLAY#:}-lock"
    if [ "$(tr -d ' \n' <"$lock" 2>/dev/null)" = "$xvfb_pid" ]; then
        rm -f "$lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    fi
    xvfb_pid=""
}

minimise_then() {
    xdotool windowminimize --sync "$window"
    focus_gone() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$window" ]; }
    keep_trying focus_gone || fail "the minimised window kept the focus"
    kill "-$1" "$game_pid"
}

# ending | how it is brought about | exit status
while IFS='|' read -r ending action status; do
    play_three_coins
    start=$(date +%s%N)
    eval "$action"
    got=0
    wait_game_end || got=$?
    took=$((($(date +%s%N) - start) / 1000000))
    [ -f "$work_dir/Coin.dat" ] || fail "$ending: no coin file written"
    mode=$(sed -n 3p "$work_dir/Coin.dat" | tr -d '\r')
    [[ $mode =~ ^[1-8]$ ]] && [ "$(cat "$work_dir/Coin.dat")" = "$(coin_file 297 2 "$mode")" ] ||
        fail "$ending: the coin file says $(first_line), not 297"
    [ "$got" -eq "$status" ] || fail "$ending: exit status $got, not $status"
    [ "$(last_history_entry)" = "unfinished-spin" ] ||
        fail "$ending: the history ends with $(last_history_entry), not the unfinished spin"
    echo "$ending: Coin.dat holds 297 coins, exit status $got, ended within $took ms"
done <<'TABLE'
close box|"$close_window" "$window"|0
SIGHUP|kill -HUP "$game_pid"|0
SIGQUIT|kill -QUIT "$game_pid"|0
SIGTERM|kill -TERM "$game_pid"|0
SIGINT|kill -INT "$game_pid"|0
SIGPIPE|kill -PIPE "$game_pid"|0
SIGHUP, window minimised|minimise_then HUP|0
X server killed|kill_x_server|1
TABLE
grep -q 'the connection to the display was lost' "$work_dir/game.out" ||
    fail "the lost display was not reported"
echo "endings test passed"
