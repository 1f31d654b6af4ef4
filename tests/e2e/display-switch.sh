#!/usr/bin/env bash
# The display switches in the real window: F5 writes the coin file at once; Alt+F8 goes full
# screen over the whole screen with the pointer hidden and, pressed again, comes back to a
# bordered 320 x 240 window centred on the screen, wherever it had been moved.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb

coin_file 120 2 6 >"$work_dir/Coin.dat"
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
sleep 0.5
rm "$work_dir/Coin.dat"
xdotool key --window "$window" F5
sleep 0.5
[ -f "$work_dir/Coin.dat" ] || fail "F5 did not write the coin file"
[ "$(head -1 "$work_dir/Coin.dat" | tr -d '\r')" = "120" ] || fail "F5 wrote the wrong credit"

xdotool windowmove "$window" 10 20
sleep 0.3
xdotool key --window "$window" alt+F8
sleep 1
# The hardware renderer of full screen may make the window anew.
window=$(game_window)
geometry=$(xwininfo -id "$window")
grep -q 'Width: 1024' <<<"$geometry" && grep -q 'Height: 768' <<<"$geometry" ||
    fail "full screen does not cover the screen: $geometry"
# The first full-screen frame comes with the first tick after the hardware renderer is up.
for _ in $(seq 50); do
    screenshot "$window" "$work_dir/full.png"
    colours=$(convert "$work_dir/full.png" -format '%k' info:)
    [ "$colours" -gt 20 ] && break
    sleep 0.2
done
[ "$colours" -gt 20 ] || fail "the full screen shows no picture ($colours colours)"

xdotool key --window "$window" alt+F8
sleep 1
window=$(game_window)
geometry=$(xwininfo -id "$window")
grep -q 'Width: 320' <<<"$geometry" && grep -q 'Height: 240' <<<"$geometry" ||
    fail "back from full screen the client area is not 320 x 240: $geometry"
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
[ "$x" -eq 352 ] && [ "$y" -eq 264 ] || fail "back from full screen the window is not centred: $x,$y"

press_ending_key "$window" Escape
wait_game_end 10 || fail "the game did not end cleanly"
echo "display switch test passed"
