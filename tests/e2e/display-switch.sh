#!/usr/bin/env bash
# The display switches in the real window: F5 writes the coin file at once; Alt+F8 goes full
# screen over the whole screen with the pointer hidden and, pressed again, comes back to a
# bordered 320 x 240 window centred on the screen, wherever it had been moved. The idle play
# screen, whose picture stands still, is shown again pixel for pixel back from full screen and
# after the window was hidden and shown again.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
render_frame="$build_dir/tests/pokorina_render_frame"
start_xvfb

coin_file 120 2 6 >"$work_dir/Coin.dat"
"$render_frame" 1234 "$work_dir/Coin.dat" "$work_dir/play.ppm"
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
rm "$work_dir/Coin.dat"
xdotool key --window "$window" F5
keep_trying test -f "$work_dir/Coin.dat" || fail "F5 did not write the coin file"
[ "$(head -1 "$work_dir/Coin.dat" | tr -d '\r')" = "120" ] || fail "F5 wrote the wrong credit"

xdotool windowmove --sync "$window" 10 20

# whether the game's window (which a switch may make anew) has a client area of this size; the
# window and its geometry are left in $window and $geometry
game_window_sized() {
    window=$(game_window)
    geometry=$(xwininfo -id "$window" 2>/dev/null) || return 1
    grep -q "Width: $1\$" <<<"$geometry" && grep -q "Height: $2\$" <<<"$geometry"
}

xdotool key --window "$window" alt+F8
keep_trying game_window_sized 1024 768 || fail "full screen does not cover the screen: $geometry"
# The first full-screen frame comes with the first tick after the hardware renderer is up.
shows_a_picture() {
    screenshot "$window" "$work_dir/full.png"
    colours=$(convert "$work_dir/full.png" -format '%k' info:)
    [ "$colours" -gt 20 ]
}
keep_trying shows_a_picture || fail "the full screen shows no picture ($colours colours)"

xdotool key --window "$window" alt+F8
keep_trying game_window_sized 320 240 ||
    fail "back from full screen the client area is not 320 x 240: $geometry"
centred() {
    geometry=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
    [ "$x" -eq 352 ] && [ "$y" -eq 264 ]
}
keep_trying centred || fail "back from full screen the window is not centred: $x,$y"

# the window shows the idle play screen's very pixels
shows_the_play_screen() {
    screenshot "$window" "$work_dir/play.png"
    difference=$(compare -metric AE "$work_dir/play.png" "$work_dir/play.ppm" null: 2>&1 || true)
    [ "$difference" = "0" ]
}
keep_trying shows_the_play_screen ||
    fail "back from full screen the window differs from the play screen in $difference pixels"
# Hidden and shown again, the window has lost its pixels; the game, idle and maybe without the
# focus now, shows its unchanged picture all the same.
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
keep_trying shows_the_play_screen ||
    fail "shown again the window differs from the play screen in $difference pixels"
xdotool windowfocus --sync "$window"

press_ending_key "$window" Escape
wait_game_end || fail "the game did not end cleanly"
echo "display switch test passed"
