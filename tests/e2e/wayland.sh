#!/usr/bin/env bash
# The game as a native Wayland client (weston, with no X display to fall back on), as on a
# desktop whose SDL prefers Wayland: the first-start box is drawn with its title bar and closes
# with Enter, a game is bet and played, Alt+F8 goes to full screen and back, Esc writes the coin
# file with nine tenths of the credit, and SIGTERM writes it unchanged.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/weston.bash"
start_xvfb
start_weston

# whether a screenshot shows a window of the box's size with a title bar: wider than the box's
# 199 pixels and taller than its 91 by the frame, narrower than the game's window
shows_box_window() {
    local width height x y
    read -r width height x y < <(shown_area "$1")
    [ "$width" -ge 199 ] && [ "$width" -lt 320 ] && [ "$height" -ge $((91 + 16)) ] &&
        [ "$height" -lt 240 ]
}

# whether a screenshot shows the game's window: something at least its size on the background
shows_game_window() {
    local width height x y
    read -r width height x y < <(shown_area "$1")
    [ "$width" -ge 320 ] && [ "$height" -ge 240 ] && [ "$width" -lt "$weston_width" ] &&
        [ "$(pixel_colour "$1" 0 0)" = "$weston_background" ]
}

# whether a screenshot shows the game covering weston's screen: black corners, the picture
# enlarged three times in the middle
shows_full_screen() {
    [ "$(pixel_colour "$1" 0 0)" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" $((weston_width - 40)) 0)" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" 0 $((weston_height - 40)))" = "srgb(0,0,0)" ] &&
        [ "$(convert "$1" -crop 960x720+32+24 -format '%[fx:standard_deviation > 0.05]' info:)" = 1 ]
}

# whether a screenshot shows a screen on black (the menu) in the game's window: its client area
# is the lowest 320 x 240 pixels of the window inside its shadow, as wide on every side
shows_menu() {
    shows_game_window "$1" || return 1
    local width height x y margin left top
    read -r width height x y < <(shown_area "$1")
    margin=$(((width - 320) / 2))
    left=$((x + margin))
    top=$((y + height - margin - 240))
    [ "$(pixel_colour "$1" $((left + 10)) $((top + 5)))" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" $((left + 300)) $((top + 230)))" = "srgb(0,0,0)" ]
}

first_line() { head -1 "$work_dir/Coin.dat" | tr -d '\r'; }

# the first start: no coin file
start_game_on_weston
wait_for_weston_screen "the first-start box shows with a title bar" shows_box_window
weston_keys Return
wait_for_weston_screen "the game's window shows" shows_game_window

# five coins: the fifth starts the spin; F1 opens the menu only once the game has paid out
weston_keys space space space space space
deadline=$((SECONDS + 60))
until weston_screenshot "$work_dir/menu.png" && shows_menu "$work_dir/menu.png"; do
    [ $SECONDS -lt $deadline ] || fail "the menu did not open after the game within a minute"
    weston_keys F1
done
# the menu's first item goes back to the game
weston_keys space

weston_keys alt+F8
wait_for_weston_screen "Alt+F8 covers the screen" shows_full_screen
weston_keys alt+F8
wait_for_weston_screen "the second Alt+F8 shows the window again" shows_game_window

# The credit saved by Alt+F8 is what the game left: 45 after the bet and what it paid. Esc
# keeps nine tenths of it, the half rounded to even (45 keep 40).
[ -s "$work_dir/Coin.dat" ] || fail "Alt+F8 wrote no coin file"
played=$(first_line)
[ "$played" -ge 45 ] || fail "after one game of five coins from 50 the coin file holds $played"
rm "$work_dir/Coin.dat"
weston_keys Escape
wait_game_end 60 || fail "Esc did not end the game cleanly"
[ -s "$work_dir/Coin.dat" ] || fail "Esc wrote no coin file"
kept=$((played * 9 / 10))
rest=$((played * 9 % 10))
if [ $rest -gt 5 ] || { [ $rest -eq 5 ] && [ $((kept % 2)) -eq 1 ]; }; then
    kept=$((kept + 1))
fi
[ "$(first_line)" = "$kept" ] || fail "Esc with $played coins wrote $(first_line), not $kept"

# with a coin file, straight to the game's window; SIGTERM writes the credit unchanged
coin_file 300 4 5 >"$work_dir/Coin.dat"
start_game_on_weston
wait_for_weston_screen "the game's window shows with a coin file" shows_game_window
rm "$work_dir/Coin.dat"
kill -TERM "$game_pid"
wait_game_end 60 || fail "SIGTERM did not end the game cleanly"
[ -s "$work_dir/Coin.dat" ] || fail "SIGTERM wrote no coin file"
[ "$(first_line)" = 300 ] || fail "SIGTERM with 300 coins wrote $(first_line)"
echo "wayland test passed"
