#!/usr/bin/env bash
# What the coin file holds after a run: Esc gives up a tenth of the coins (25 leave 22, the
# half rounded to even), the window's close box gives up nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb

# 51 coins keep the machine; the password screen halves them to 25.
run_to_25_coins() {
    coin_file 51 2 6 >"$work_dir/Coin.dat"
    start_game
    window=$(game_window)
    xdotool windowfocus --sync "$window"
    wait_for_play_screen "$window"
    open_menu "$window"
    xdotool key --window "$window" Down Down Down space
    wait_for_password_screen "$window"
    xdotool key --window "$window" space
    wait_for_menu_after_password "$window"
}

first_line() { head -1 "$work_dir/Coin.dat" | tr -d '\r'; }

run_to_25_coins
press_ending_key "$window" Escape
wait_game_end || fail "Esc did not end the game cleanly"
[ "$(first_line)" = "22" ] || fail "Esc with 25 coins wrote $(first_line), not 22"

run_to_25_coins
"$close_window" "$window"
wait_game_end || fail "the close box did not end the game cleanly"
[ "$(first_line)" = "25" ] || fail "the close box with 25 coins wrote $(first_line), not 25"
echo "coins test passed"
