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

# With the focus, a bet and a start set the reels running: the picture changes.
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
sleep 0.3
xdotool key --window "$window" space
xdotool key --window "$window" Return
sleep 0.3
screenshot "$window" "$work_dir/a.png"
sleep 0.15
screenshot "$window" "$work_dir/b.png"
[ "$(compare -metric AE "$work_dir/a.png" "$work_dir/b.png" null: 2>&1 || true)" != "0" ] ||
    fail "the reels do not move while the game has the focus"

# Another window takes the focus: no ticks, the picture stands still.
xmessage -name other "another program" &
other_pid=$!
sleep 0.5
other=$(xdotool search --name '^other$' | head -1)
xdotool windowfocus --sync "$other"
sleep 0.3
screenshot "$window" "$work_dir/c.png"
sleep 0.4
screenshot "$window" "$work_dir/d.png"
[ "$(compare -metric AE "$work_dir/c.png" "$work_dir/d.png" null: 2>&1 || true)" = "0" ] ||
    fail "the game ticks without the focus"
kill "$other_pid"

# The focus comes back: the spin goes on.
xdotool windowfocus --sync "$window"
sleep 0.2
screenshot "$window" "$work_dir/e.png"
sleep 0.1
screenshot "$window" "$work_dir/f.png"
[ "$(compare -metric AE "$work_dir/e.png" "$work_dir/f.png" null: 2>&1 || true)" != "0" ] ||
    fail "the spin does not go on when the focus comes back"
sleep 6

"$close_window" "$window"
wait_game_end 10 || fail "the game ended with an error"
coins=$(head -1 "$work_dir/Coin.dat" | tr -d '\r')
[ "$coins" -ge 119 ] || fail "the close box lost coins: $coins"
echo "window test passed; coins after one game: $coins"
