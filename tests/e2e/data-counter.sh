#!/usr/bin/env bash
# The data counter panel beside the picture: with --data-counter --scale 3 the client area is
# 1440 x 720 and shows the panel's parts in 3 x 3 blocks right of the picture; F2 takes it away
# and brings it back, the window keeping the scale; full screen shows it where the screen has
# room.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
screen_width=1600
screen_height=900
start_xvfb
start_window_manager

coin_file 300 4 5 >"$work_dir/Coin.dat"

# whether the window's client area comes to have this size; the last geometry seen is left in
# $geometry
has_size() {
    sized() {
        geometry=$(xwininfo -id "$window")
        grep -q "Width: $1\$" <<<"$geometry" && grep -q "Height: $2\$" <<<"$geometry"
    }
    keep_trying sized "$1" "$2"
}

# whether the window comes to show these colours at these points: x y r,g,b ...
shows_colours() {
    local points=("$@")
    all_there() {
        screenshot "$window" "$work_dir/shot.png" || return 1
        local at
        for ((at = 0; at < ${#points[@]}; at += 3)); do
            seen=$(convert "$work_dir/shot.png" -format "%[fx:int(255*p{${points[at]},${points[at + 1]}}.r)],%[fx:int(255*p{${points[at]},${points[at + 1]}}.g)],%[fx:int(255*p{${points[at]},${points[at + 1]}}.b)]" info:)
            [ "$seen" = "${points[at + 2]}" ] || { where="${points[at]} ${points[at + 1]}: $seen"; return 1; }
        done
    }
    keep_trying all_there
}

band=236,88,160
background=40,24,64
graph_back=16,8,32
graph_zero=120,104,152

game_args=(--data-counter --scale 3)
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
has_size 1440 720 || fail "--data-counter --scale 3 does not give a 1440 x 720 client area: $geometry"
# the panel's pixel (x, y) is the block from (960 + 3x, 3y)
shows_colours 960 0 "$band" 962 2 "$band" 1439 35 "$band" 960 36 "$background" \
    972 276 "$graph_back" 1427 395 "$graph_back" 1424 336 "$graph_zero" 1424 338 "$graph_zero" \
    1424 339 "$graph_back" ||
    fail "the panel's parts are not in 3 x 3 blocks right of the picture (${where:-})"

xdotool key --window "$window" F2
has_size 960 720 || fail "F2 does not take the panel away: $geometry"
xdotool key --window "$window" F2
has_size 1440 720 || fail "F2 does not bring the panel back: $geometry"

# full screen on 1600 x 900: the 3x picture and the panel beside it, centred on black, in
# full screen's 16 bits
xdotool key --window "$window" alt+F8
has_size 1600 900 || fail "full screen does not cover the screen: $geometry"
shows_colours 1040 90 238,88,156 1040 126 41,24,65 79 200 0,0,0 1520 200 0,0,0 ||
    fail "full screen does not show the panel beside the picture (${where:-})"
xdotool key --window "$window" alt+F8
has_size 1440 720 || fail "back from full screen the client area is not 1440 x 720: $geometry"
press_ending_key "$window" Escape
wait_game_end || fail "the game did not end cleanly"

echo "data counter test passed"
