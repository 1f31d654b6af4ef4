#!/usr/bin/env bash
# The first start without Coin.dat, whose error box says "ファイルが見つかりません.": SIGTERM,
# SIGINT and SIGHUP while the box is up end the game with the coin file written, as they do
# while it plays; at --scale 3 the box is the box of scale 1 enlarged three times, pixel for
# pixel, and a click on its enlarged OK closes it; and its title, like the game window's, reads "ポコリナ" in both of its X properties
# (WM_NAME as well as _NET_WM_NAME), in a UTF-8 locale of either kind.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/error-box-window.bash"
start_xvfb
start_window_manager

render="$build_dir/tests/pokorina_render_error_box"
"$render" ポコリナ ファイルが見つかりません "$work_dir/box-1x.ppm" ||
    fail "the box cannot be rendered in memory"
read -r box_width box_height < <(identify -format '%w %h\n' "$work_dir/box-1x.ppm")

for signal in TERM INT HUP; do
    rm -f "$work_dir/Coin.dat"
    start_game env --default-signal=HUP,INT,TERM
    box=$(error_box_window "$box_width" "$box_height")
    start=$(date +%s%N)
    kill "-$signal" "$game_pid"
    got=0
    wait_game_end 60 || got=$?
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$got" -eq 0 ] || fail "SIG$signal during the box: exit status $got"
    [ -f "$work_dir/Coin.dat" ] || fail "SIG$signal during the box: no coin file written"
    { read -r coins && read -r setting && read -r mode; } < <(tr -d '\r' <"$work_dir/Coin.dat") ||
        fail "SIG$signal during the box: the coin file is short"
    [ "$(cat "$work_dir/Coin.dat")" = "$(coin_file "$coins" "$setting" "$mode")" ] ||
        fail "SIG$signal during the box: the coin file is not whole: $(cat -A "$work_dir/Coin.dat")"
    echo "SIG$signal during the first-start box: the game ended within $took ms, Coin.dat written"
done

# --scale 3: three times the box of scale 1 in each direction, pixel for pixel
rm -f "$work_dir/Coin.dat"
game_args=(--scale 3)
start_game
box=$(error_box_window $((box_width * 3)) $((box_height * 3)))
convert "$work_dir/box-1x.ppm" -scale 300% "$work_dir/box-3x.png"
shows_picture "$box" "$work_dir/box-3x.png" ||
    fail "the box at --scale 3 is not the box of scale 1 enlarged (see $work_dir/shown.png)"
# a click on the middle of the enlarged OK button (at scale 1, 12 pixels above the bottom edge
# and 23 high) closes it
xdotool mousemove --window "$box" $((box_width * 3 / 2)) $(((box_height - 12 - 11) * 3))
xdotool click 1
wait_until_gone "$box" "a click on OK at --scale 3"
"$close_window" "$(game_window)"
wait_game_end 60 || fail "the game at --scale 3 ended with an error"
echo "the box at --scale 3 is ${box_width}x${box_height} enlarged three times and its OK takes clicks"

# the titles in a UTF-8 locale of each kind, as the desktop reads them
game_args=()
for locale in C.UTF-8 ja_JP.UTF-8; do
    rm -f "$work_dir/Coin.dat"
    start_game LANG="$locale" LC_ALL="$locale"
    box=$(error_box_window "$box_width" "$box_height")
    titles_read_pokorina "$box" "LANG=$locale, the error box"
    close_box_with_return "$box"
    window=$(game_window)
    titles_read_pokorina "$window" "LANG=$locale, the game's window"
    "$close_window" "$window"
    wait_game_end 60 || fail "LANG=$locale: the game ended with an error"
    echo "LANG=$locale: WM_NAME and _NET_WM_NAME read ポコリナ"
done

echo "first-start box test passed"
