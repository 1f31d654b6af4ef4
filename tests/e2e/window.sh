#!/usr/bin/env bash
# The real game in a virtual X server: its window, its ticks only while it has the focus, and
# the close box, which quits without losing coins and writes the coin file.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb

coin_file 120 3 5 >"$work_dir/Coin.dat"
start_game
window=$(game_window)

geometry=$(xwininfo -id "$window")
grep -q 'Width: 320' <<<"$geometry" || fail "client area is not 320 wide: $geometry"
grep -q 'Height: 240' <<<"$geometry" || fail "client area is not 240 high: $geometry"
[ "$(window_title "$window")" = "ポコリナ" ] || fail "wrong title: $(window_title "$window")"
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
[ "$x" -eq $(((1024 - 320) / 2)) ] && [ "$y" -eq $(((768 - 240) / 2)) ] || fail "not centred: $x,$y"

# two screenshots of the window, one after the other, differ (what moves shows between them)
picture_moves() {
    screenshot "$window" "$work_dir/a.png"
    screenshot "$window" "$work_dir/b.png"
    [ "$(compare -metric AE "$work_dir/a.png" "$work_dir/b.png" null: 2>&1 || true)" != "0" ]
}
picture_stands_still() { ! picture_moves; }

# With the focus, a bet and a start set the reels running: the picture changes.
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
xdotool key --window "$window" space
xdotool key --window "$window" Return
keep_trying picture_moves || fail "the reels do not move while the game has the focus"

# Another window takes the focus: no ticks, the picture stands still in the middle of the spin.
xmessage -name other "another program" &
other_pid=$!
other_window() {
    other=$(xdotool search --name '^other$' 2>/dev/null | head -1 || true)
    [ -n "$other" ]
}
keep_trying other_window || fail "the other program's window did not appear"
xdotool windowfocus --sync "$other"
keep_trying picture_stands_still || fail "the game ticks without the focus"
screenshot "$window" "$work_dir/standing.png"
kill "$other_pid"

# The focus comes back: the spin goes on from where it stood.
xdotool windowfocus --sync "$window"
spin_goes_on() {
    screenshot "$window" "$work_dir/now.png"
    [ "$(compare -metric AE "$work_dir/standing.png" "$work_dir/now.png" null: 2>&1 || true)" != "0" ]
}
keep_trying spin_goes_on || fail "the spin does not go on when the focus comes back"

"$close_window" "$window"
wait_game_end || fail "the game ended with an error"
coins=$(head -1 "$work_dir/Coin.dat" | tr -d '\r')
[ "$coins" -ge 119 ] || fail "the close box lost coins: $coins"
echo "window test passed; coins after the close box: $coins"
