#!/usr/bin/env bash
# A player's session in the real game: the first play screen and the menu, pixel for pixel as
# the game drew them; five games bet and spun with real key presses, each paying what its
# outcome pays; the menu, the password screen and back; then Esc, which leaves a valid coin
# file with half the credit and then a tenth less.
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
shows_the_first_frame() {
    screenshot "$window" "$work_dir/play.png"
    difference=$(compare -metric AE "$work_dir/play.png" "$work_dir/play.ppm" null: 2>&1 || true)
    [ "$difference" = "0" ]
}
keep_trying shows_the_first_frame ||
    fail "the play screen differs from the back surface in $difference pixels"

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
shows_the_menu_items() {
    screenshot "$window" "$work_dir/menu-text.png"
    white=$(convert "$work_dir/menu-text.png" -crop 100x130+95+35 -fill black +opaque white -format '%[fx:mean*w*h]' info:)
    [ "${white%.*}" -gt 100 ]
}
keep_trying shows_the_menu_items || fail "the menu items are not drawn"

# Five games of three coins, each seen out by opening the menu (F1 acts only once the game has
# paid out and the next one is drawn), where F5 writes the credit to the coin file. The first
# game's outcome is drawn before any key is pressed, so pokorina-sim with the same seed, credit,
# Setting and Mode draws the same stop indices and says what it pays. Every later outcome is
# drawn at a point of the stream that depends on how many ticks the player waited, which no
# script controls; each of their wins must be one that three lit lines can pay.
saved_coins() {
    rm -f "$work_dir/Coin.dat"
    xdotool key --window "$window" F5
    keep_trying test -s "$work_dir/Coin.dat" || fail "F5 did not write the coin file"
    head -1 "$work_dir/Coin.dat" | tr -d '\r'
}

# whether three lines can pay this much: each line pays 0, 2 or 4 (cherries on reel 1 and 2),
# 5, 10, 15, 25, 50 or 200 (three of a kind)
three_lines_pay() {
    local a b c
    for a in 0 2 4 5 10 15 25 50 200; do
        for b in 0 2 4 5 10 15 25 50 200; do
            for c in 0 2 4 5 10 15 25 50 200; do
                [ $((a + b + c)) -eq "$1" ] && return 0
            done
        done
    done
    return 1
}

first_win=$("$build_dir/tools/pokorina-sim" simulate --seed 1234 --coins 300 --setting 4 \
    --mode 5 --bet 3 --games 1 --trace | awk 'NR == 1 {print $3}')
[ -n "$first_win" ] || fail "pokorina-sim gave no first game"

coins=300
xdotool key --window "$window" space # menu item 0: back to the game
for game in 1 2 3 4 5; do
    if [ "$game" -eq 1 ]; then
        xdotool key --window "$window" space space space Return
    else
        xdotool key --window "$window" Return
    fi
    open_menu "$window"
    after=$(saved_coins)
    win=$((after - coins + 3))
    if [ "$game" -eq 1 ]; then
        [ "$win" -eq "$first_win" ] || fail "the first game paid $win coins, the seed's outcome pays $first_win"
    else
        three_lines_pay "$win" || fail "game $game paid $win coins, which three lines cannot pay"
    fi
    coins=$after
    xdotool key --window "$window" space
done
credit=$coins

# The password screen and back to the menu, then quit with Esc.
open_menu "$window"
xdotool key --window "$window" Down Down Down space
wait_for_password_screen "$window"
xdotool key --window "$window" space
wait_for_menu_after_password "$window"
press_ending_key "$window" Escape
wait_game_end || fail "Esc did not end the game cleanly"

mapfile -t lines < <(tr -d '\r' <"$work_dir/Coin.dat")
[ "${#lines[@]}" -eq 4 ] || fail "the coin file has ${#lines[@]} lines"
coins="${lines[0]}" setting="${lines[1]}" mode="${lines[2]}" check="${lines[3]}"
[ "$check" -eq $((coins % (setting + mode + 13) + 4649)) ] || fail "the coin file's check is wrong"
# The password screen keeps half the credit, toward zero; Esc nine tenths, halves to even.
half=$((credit / 2))
kept=$((half * 9 / 10))
rest=$((half * 9 % 10))
if [ "$rest" -gt 5 ] || { [ "$rest" -eq 5 ] && [ $((kept % 2)) -ne 0 ]; }; then
    kept=$((kept + 1))
fi
[ "$coins" -eq "$kept" ] || fail "after the password and Esc $coins coins are left, not $kept of $credit"
echo "play test passed: menu matched after $found ticks; first game paid $first_win; coins left $coins"
