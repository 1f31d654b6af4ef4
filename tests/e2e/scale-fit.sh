#!/usr/bin/env bash
# --scale fit counts the window's border: on a 1000 x 740 screen a 960 x 720 client area would
# fit, but not with the window manager's frame around it, so the game takes 640 x 480 and
# centres the whole window, frame included.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
screen_width=1000
screen_height=740
start_xvfb
start_window_manager

coin_file 300 4 5 >"$work_dir/Coin.dat"
game_args=(--scale fit)
start_game
window=$(game_window)

# the frame's thickness on each side, as the window manager tells it: left right top bottom
frame_extents() {
    xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,
}

placed_and_centred() {
    read -r left right top bottom < <(frame_extents) || true
    geometry=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
    [ -n "${top:-}" ] && grep -q 'Width: 640$' <<<"$geometry" &&
        grep -q 'Height: 480$' <<<"$geometry" &&
        [ "$x" -eq $(((screen_width - (640 + left + right)) / 2 + left)) ] &&
        [ "$y" -eq $(((screen_height - (480 + top + bottom)) / 2 + top)) ]
}
keep_trying placed_and_centred || fail "not a centred 640 x 480 client area in a frame of" \
    "${left:-?} ${right:-?} ${top:-?} ${bottom:-?} (left right top bottom): $geometry"
[ $((720 + top + bottom)) -gt "$screen_height" ] ||
    fail "a frame of $top above and $bottom below leaves room for 960 x 720: the test shows nothing"

press_ending_key "$window" Escape
wait_game_end || fail "the game did not end cleanly"
echo "scale fit test passed"
