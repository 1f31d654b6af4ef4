#!/usr/bin/env bash
# A credit is never lost without a word: a last save that fails is shown in the error box,
# which stays up until the player closes it, and the game then ends with status 1; a second
# game started on the same Coin.dat says so and ends, saving nothing; a game started with its
# standard error closed, or under a file-size limit that the play history reaches, plays and
# saves as ever; a malformed POKORINA_SEED is refused.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager

render="$build_dir/tests/pokorina_render_error_box"

# Deadlines no loaded machine reaches: what is waited for comes long before.
wait_steps=600 # of 0.1 s

# the visible error box of a process, showing exactly the box rendered in memory for a message
# (centred on the screen as at the first start, so the window manager's frame matters not)
error_box_of() {
    local pid="$1" message="$2" id width height
    "$render" ポコリナ "$message" "$work_dir/expected.ppm" || fail "the box cannot be rendered"
    read -r width height < <(identify -format '%w %h\n' "$work_dir/expected.ppm")
    for _ in $(seq "$wait_steps"); do
        kill -0 "$pid" 2>/dev/null || fail "the game ended without showing \"$message\""
        for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
            [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')" = \
                "${width}x${height}" ] || continue
            screenshot "$id" "$work_dir/box.png" 2>/dev/null || continue
            if [ "$(compare -metric AE "$work_dir/expected.ppm" "$work_dir/box.png" null: 2>&1 ||
                true)" = "0" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "the error box \"$message\" did not appear"
}

# Wait until a process has ended; fail unless it ended with the status expected.
expect_end() {
    local pid="$1" expected="$2" what="$3" status=0
    for _ in $(seq "$wait_steps"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            [ "$status" -eq "$expected" ] || fail "$what ended with status $status, not $expected"
            return 0
        fi
        sleep 0.1
    done
    fail "$what did not end"
}

close_box() {
    xdotool windowfocus --sync "$1"
    xdotool key --window "$1" Return
}

first_coins() { head -1 "$work_dir/Coin.dat" | tr -d '\r'; }

# the game's one visible window, waiting for it
only_game_window() {
    local id
    for _ in $(seq "$wait_steps"); do
        id=$(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null | head -1 || true)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    fail "the game's window did not appear"
}

# -- a last save that fails: the box stays up, then status 1 and the message on stderr
coin_file 300 2 6 >"$work_dir/Coin.dat"
start_game
window=$(only_game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
rm "$work_dir/Coin.dat"
mkdir "$work_dir/Coin.dat" # a folder where the file was: the save is refused
"$close_window" "$window"
box=$(error_box_of "$game_pid" ファイルへのアクセスが拒否されました)
xdotool search --onlyvisible --classname '^pokorina$' | grep -qx "$window" &&
    fail "the game's window stays on the screen behind the last box"
close_box "$box"
expect_end "$game_pid" 1 "a failed last save"
game_pid=""
grep -q 'ポコリナ: ファイルへのアクセスが拒否されました\.' "$work_dir/game.out" ||
    fail "the failed save's message is not on standard error"
grep -q 'the coins could not be saved' "$work_dir/game.out" ||
    fail "standard error does not say that the coins were not saved"
rmdir "$work_dir/Coin.dat"
echo "a failed last save is shown until closed, then status 1"

# -- two games on one Coin.dat: the second says so and ends, saving nothing
coin_file 300 2 6 >"$work_dir/Coin.dat"
start_game
first_pid=$game_pid
window=$(only_game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
(cd "$work_dir" && exec env SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_binary" \
    >"$work_dir/second.out" 2>&1) &
second_pid=$!
close_box "$(error_box_of "$second_pid" "Coin.dat は他のポコリナが使用中です")"
expect_end "$second_pid" 1 "the second game"
grep -q 'another game is running on Coin.dat in this folder' "$work_dir/second.out" ||
    fail "the second game did not say why on standard error: $(cat "$work_dir/second.out")"
[ "$(cat "$work_dir/Coin.dat")" = "$(coin_file 300 2 6)" ] || fail "the second game saved"
# Each coin is bet before the next key and the close: a key still queued behind the close box
# is dropped, as it would be on a desktop. The standing play screen changes only with a key.
bet_one_coin() {
    screenshot "$window" "$work_dir/before-bet.png"
    xdotool key --window "$window" space
    bet_shown() {
        screenshot "$window" "$work_dir/after-bet.png"
        [ "$(compare -metric AE "$work_dir/before-bet.png" "$work_dir/after-bet.png" null: 2>&1 ||
            true)" != "0" ]
    }
    keep_trying bet_shown || fail "a coin's bet did not show"
}
xdotool windowfocus --sync "$window"
bet_one_coin
bet_one_coin
"$close_window" "$window"
expect_end "$first_pid" 0 "the first game"
game_pid=""
[ "$(first_coins)" = "298" ] || fail "the first game's credit was not saved: $(first_coins)"
echo "a second game on the same Coin.dat ends, saving nothing"

# -- standard error closed at start (as some launchers start programs): the first start's
# box, play, and the save
rm -f "$work_dir/Coin.dat" "$work_dir"/History.db*
(cd "$work_dir" && exec env SDL_AUDIODRIVER=dummy POKORINA_SEED=1234 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_binary" \
    >"$work_dir/game.out" 2>&-) &
game_pid=$!
close_box "$(error_box_of "$game_pid" ファイルが見つかりません)"
window=$(only_game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
"$close_window" "$window"
expect_end "$game_pid" 0 "with standard error closed the game"
game_pid=""
[ "$(first_coins)" = "50" ] || fail "with standard error closed the game did not save 50 coins"
echo "a game started with standard error closed plays and saves"

# -- a file-size limit that the play history reaches: a write error, not the end
rm -f "$work_dir"/History.db*
coin_file 300 2 6 >"$work_dir/Coin.dat"
(ulimit -f 2 && cd "$work_dir" && exec env SDL_AUDIODRIVER=dummy POKORINA_SEED=1234 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_binary" \
    >"$work_dir/game.out" 2>&1) &
game_pid=$!
window=$(only_game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
# the history has been opened: its writes come from now on
for _ in $(seq "$wait_steps"); do
    [ -e "$work_dir/History.db" ] && break
    sleep 0.1
done
# The file read at the start is replaced, so that only the end's save can bring 300 back. (A
# key pressed just before the close box may be dropped with the events behind the close.)
coin_file 1 2 6 >"$work_dir/Coin.dat"
"$close_window" "$window"
expect_end "$game_pid" 0 "under a file-size limit the game"
game_pid=""
grep -q 'the game plays on without it' "$work_dir/game.out" ||
    fail "the history's trouble was not reported"
[ "$(first_coins)" = "300" ] || fail "under a file-size limit the credit was not saved"
echo "a file-size limit is a write error of the history; the credit is saved"

# -- a malformed POKORINA_SEED is refused like a bad option
for seed in 12a "" 18446744073709551616; do
    (cd "$work_dir" && exec env POKORINA_SEED="$seed" "$game_binary" >"$work_dir/seed.out" 2>&1) &
    game_pid=$!
    expect_end "$game_pid" 2 "POKORINA_SEED=\"$seed\""
    game_pid=""
    grep -q "POKORINA_SEED must be a whole number" "$work_dir/seed.out" ||
        fail "POKORINA_SEED=\"$seed\" was refused without a word"
done
echo "a malformed POKORINA_SEED is refused"
echo "credit-kept test passed"
