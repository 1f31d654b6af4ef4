#!/usr/bin/env bash
# Whole pixels: with --scale 3 the client area is 960 x 720 and shows each pixel of the game's
# frame as a 3 x 3 block; full screen on a 1024 x 768 screen shows the same 3x picture centred
# on black; back from full screen the window has its 960 x 720 client area again.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
render_frame="$build_dir/tests/pokorina_render_frame"
start_xvfb
start_window_manager

coin_file 300 4 5 >"$work_dir/Coin.dat"
cp "$work_dir/Coin.dat" "$work_dir/start.dat"
"$render_frame" 1234 "$work_dir/start.dat" "$work_dir/frame.ppm"
convert "$work_dir/frame.ppm" -sample 300% "$work_dir/frame3.png"
# Full screen draws in 16 bits.
"$render_frame" --full-screen 1234 "$work_dir/start.dat" "$work_dir/frame16.ppm"
convert -size 1024x768 xc:black \( "$work_dir/frame16.ppm" -sample 300% \) -geometry +32+24 \
    -composite "$work_dir/full-expected.png"

game_args=(--scale 3)
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"

# whether a screenshot of the window comes to equal a picture, pixel for pixel
shows() {
    local picture="$1" difference=""
    equals_the_picture() {
        screenshot "$window" "$work_dir/shot.png"
        difference=$(compare -metric AE "$work_dir/shot.png" "$picture" null: 2>&1 || true)
        [ "$difference" = "0" ]
    }
    keep_trying equals_the_picture && return 0
    echo "last difference: $difference pixels" >&2
    [ -n "${KEEP_SHOTS:-}" ] && cp "$work_dir/shot.png" "$picture" "$KEEP_SHOTS/"
    return 1
}

# whether the window's client area comes to have this size; the last geometry seen is left in
# $geometry
has_size() {
    sized() {
        geometry=$(xwininfo -id "$window")
        grep -q "Width: $1\$" <<<"$geometry" && grep -q "Height: $2\$" <<<"$geometry"
    }
    keep_trying sized "$1" "$2"
}

has_size 960 720 || fail "--scale 3 does not give a 960 x 720 client area: $geometry"
shows "$work_dir/frame3.png" || fail "the window does not show the frame in 3 x 3 blocks"
# Every third pixel of the screenshot is the game's 1x frame.
convert -size 320x240 xc: "$work_dir/shot.png" -fx 'v.p{i*3,j*3}' "$work_dir/reduced.png"
[ "$(compare -metric AE "$work_dir/reduced.png" "$work_dir/frame.ppm" null: 2>&1 || true)" = "0" ] ||
    fail "every third pixel of the window is not the 1x frame"

xdotool key --window "$window" alt+F8
has_size 1024 768 || fail "full screen does not cover the screen: $geometry"
shows "$work_dir/full-expected.png" || fail "full screen does not show the 3x picture centred on black"

xdotool key --window "$window" alt+F8
has_size 960 720 || fail "back from full screen the client area is not 960 x 720: $geometry"
shows "$work_dir/frame3.png" || fail "back from full screen the window does not show the 3x frame"

press_ending_key "$window" Escape
wait_game_end || fail "the game did not end cleanly"
echo "scale test passed"
