#!/usr/bin/env bash
# A player's session in the real game: the first play screen and the menu, pixel for pixel as
# the game drew them; games bet and spun with real key presses; the menu, the password screen
# and back; then Esc, which leaves a valid coin file with a tenth less.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
render_frame="$build_dir/tests/pokorina_render_frame"
start_xvfb

coin_file 300 4 5 >"$work_dir/Coin.dat"
cp "$work_dir/Coin.dat" "$work_dir/start.dat"
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"

# The first frame stands still until a key is pressed: it must be exactly the game's frame.
"$render_frame" 1234 "$work_dir/start.dat" "$work_dir/play.ppm"
for _ in $(seq 20); do
    screenshot "$window" "$work_dir/play.png"
    difference=$(compare -metric AE "$work_dir/play.png" "$work_dir/play.ppm" null: 2>&1 || true)
    [ "$difference" = "0" ] && break
    sleep 0.2
done
[ "$difference" = "0" ] || fail "the play screen differs from the back surface in $difference pixels"

# The menu with the overlay on shows only the scrolling reels, a picture of the tick count alone.
xdotool key --window "$window" ctrl+shift+Right
open_menu "$window"
screenshot "$window" "$work_dir/menu.png"
found=""
for ticks in $(seq 1 200); do
    "$render_frame" 1234 "$work_dir/start.dat" "$work_dir/menu.ppm" "$ticks"
    if [ "$(compare -metric AE "$work_dir/menu.png" "$work_dir/menu.ppm" null: 2>&1 || true)" = "0" ]; then
        found="$ticks"
        break
    fi
done
[ -n "$found" ] || fail "the menu on screen matches no frame the game draws"
xdotool key --window "$window" ctrl+shift+Right
sleep 0.3
screenshot "$window" "$work_dir/menu-text.png"
white=$(convert "$work_dir/menu-text.png" -crop 100x130+95+35 -fill black +opaque white -format '%[fx:mean*w*h]' info:)
[ "${white%.*}" -gt 100 ] || fail "the menu items are not drawn"

# Back to the game, five games of three coins, each started with Enter after the first.
xdotool key --window "$window" space
sleep 0.3
xdotool key --window "$window" space space space Return
for _ in 1 2 3 4; do
    sleep 4
    xdotool key --window "$window" Return
done
sleep 4

# The password screen and back to the menu, then quit with Esc.
open_menu "$window"
xdotool key --window "$window" Down Down Down space
sleep 0.5
screenshot "$window" "$work_dir/password.png"
aqua=$(convert "$work_dir/password.png" -fill black +opaque aqua -format '%[fx:mean*w*h]' info:)
[ "${aqua%.*}" -gt 50 ] || fail "the password screen shows no coin count"
xdotool key --window "$window" space
sleep 0.3
xdotool key --window "$window" Escape
wait_game_end 10 || fail "Esc did not end the game cleanly"

mapfile -t lines < <(tr -d '\r' <"$work_dir/Coin.dat")
[ "${#lines[@]}" -eq 4 ] || fail "the coin file has ${#lines[@]} lines"
coins="${lines[0]}" setting="${lines[1]}" mode="${lines[2]}" check="${lines[3]}"
[ "$check" -eq $((coins % (setting + mode + 13) + 4649)) ] || fail "the coin file's check is wrong"
[ "$coins" -lt 300 ] || fail "the password screen and Esc took no coins: $coins"
echo "play test passed: menu matched after $found ticks; coins left $coins"
