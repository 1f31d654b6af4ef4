#!/usr/bin/env bash
# --scale fit counts the data counter panel: on a 1100 x 800 screen the picture alone fits at
# 3x (960 x 720) but picture and panel (480 x 240) only at 2x, so F2 moves the window between
# 960 x 480 and 960 x 720; full screen there has no room for the panel at 3x and leaves it out.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
screen_width=1100
screen_height=800
start_xvfb
start_window_manager

coin_file 300 4 5 >"$work_dir/Coin.dat"
game_args=(--data-counter --scale fit)
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"

has_size() {
    sized() {
        geometry=$(xwininfo -id "$window")
        grep -q "Width: $1\$" <<<"$geometry" && grep -q "Height: $2\$" <<<"$geometry"
    }
    keep_trying sized "$1" "$2"
}

has_size 960 480 || fail "--scale fit with the panel is not 2x on 1100 x 800: $geometry"
xdotool key --window "$window" F2
has_size 960 720 || fail "--scale fit without the panel is not 3x on 1100 x 800: $geometry"
xdotool key --window "$window" F2
has_size 960 480 || fail "--scale fit with the panel again is not 2x: $geometry"

# Full screen has room for the 3x picture only: it shows that, centred on black, and no panel.
xdotool key --window "$window" alt+F8
has_size 1100 800 || fail "full screen does not cover the screen: $geometry"
# black right of the 3x picture, which starts at (70, 40)
picture_alone() {
    screenshot "$window" "$work_dir/shot.png" || return 1
    convert "$work_dir/shot.png" -crop 70x800+1030+0 +repage "$work_dir/right.png"
    [ "$(convert "$work_dir/right.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = "0" ] &&
        [ "$(convert "$work_dir/shot.png" -format '%[fx:p{75,45}.r+p{75,45}.g+p{75,45}.b > 0]' info:)" = "1" ]
}
keep_trying picture_alone || fail "full screen without room for the panel does not show the picture alone"
press_ending_key "$window" Escape
wait_game_end || fail "the game did not end cleanly"
echo "data counter fit test passed"
