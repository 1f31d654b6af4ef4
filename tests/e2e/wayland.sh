#!/usr/bin/env bash
# The game as a native Wayland client (weston, with no X display to fall back on), as on a
# desktop whose SDL prefers Wayland: the first-start box is drawn with its title bar, pixel for
# pixel the box rendered in memory, and closes by each of its ways (Enter, Space, Esc, a click on
# OK, its close button); at --scale 3 it is that box enlarged three times and takes a click on
# its enlarged OK; SIGTERM, SIGINT and SIGHUP during it end the game with the coin file written.
# A game is bet and played, Alt+F8 goes to full screen and back, Esc writes the coin file with
# nine tenths of the credit; SIGTERM, SIGINT, SIGHUP and the window's close button write it
# unchanged; --scale 3 and --scale fit give whole-pixel windows.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/weston.bash"
start_xvfb
start_weston

"$build_dir/tests/pokorina_render_error_box" ポコリナ ファイルが見つかりません "$work_dir/box-1x.ppm" ||
    fail "the box cannot be rendered in memory"
convert "$work_dir/box-1x.ppm" -scale 300% "$work_dir/box-3x.png"
read -r box_width box_height < <(identify -format '%w %h\n' "$work_dir/box-1x.ppm")

# bounding_box SCREENSHOT COLOUR: "WIDTH HEIGHT X Y" of the pixels of that colour ("1 1 -2 -2"
# for none)
bounding_box() {
    convert "$1" -fill white +opaque "$2" -bordercolor white -border 1 -trim \
        -format '%w %h %X %Y\n' info: 2>/dev/null | awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}

# Weston places a window's client area anywhere on its screen, so the title bar above it may be
# cut off. The title bar of the window that has the focus is as wide as its client area, right
# above it, in this colour; the box's client area is the only thing of its face's grey.
title_colour="srgb(8,7,6)"
title_bar() { bounding_box "$1" "$title_colour"; }
box_client_area() { bounding_box "$1" "srgb(212,208,200)"; }

# "LEFT TOP" of the client area of the window that has the focus
client_area() {
    local width height x y
    read -r width height x y < <(title_bar "$1")
    echo "$x" $((y + height))
}

# whether a screenshot shows a window as wide as the box with a title bar
shows_box_window() {
    local width height x y
    read -r width height x y < <(title_bar "$1")
    [ "$width" -eq "$box_width" ] && [ "$height" -ge 1 ]
}

# shows_picture PICTURE SCREENSHOT: whether the box's client area shows the picture, pixel for
# pixel
shows_picture() {
    local width height left top
    read -r width height left top < <(box_client_area "$2")
    convert "$2" -crop "${width}x${height}+$left+$top" +repage "$work_dir/client.ppm" 2>/dev/null &&
        [ "$(compare -metric AE "$1" "$work_dir/client.ppm" null: 2>&1 || true)" = 0 ]
}

# whether a screenshot shows the first-start box with its title bar, pixel for pixel, at scale 1
# or 3
shows_rendered_box() { shows_box_window "$1" && shows_picture "$work_dir/box-1x.ppm" "$1"; }
shows_rendered_box_3x() { shows_picture "$work_dir/box-3x.png" "$1"; }

# whether a screenshot shows the game's window with a client area 320 wide and a title bar
shows_game_window() {
    local width height x y
    read -r width height x y < <(title_bar "$1")
    [ "$width" -eq 320 ] && [ "$height" -ge 1 ]
}

# whether a screenshot shows the game's window 960 wide (with its shadow, maybe cut off) but
# not covering the screen
shows_game_window_3x() {
    local width height x y
    read -r width height x y < <(shown_area "$1")
    [ "$width" -ge 960 ] && [ "$width" -lt "$weston_width" ]
}

# whether a screenshot shows the game covering weston's screen: black corners, the picture
# enlarged three times in the middle
shows_full_screen() {
    [ "$(pixel_colour "$1" 0 0)" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" $((weston_width - 40)) 0)" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" 0 $((weston_height - 40)))" = "srgb(0,0,0)" ] &&
        [ "$(convert "$1" -crop 960x720+32+24 -format '%[fx:standard_deviation > 0.05]' info:)" = 1 ]
}

# whether a screenshot shows a screen on black (the menu) in the game's window
shows_menu() {
    shows_game_window "$1" || return 1
    local left top
    read -r left top < <(client_area "$1")
    [ "$(pixel_colour "$1" $((left + 10)) $((top + 5)))" = "srgb(0,0,0)" ] &&
        [ "$(pixel_colour "$1" $((left + 300)) $((top + 230)))" = "srgb(0,0,0)" ]
}

# a left click at a point of weston's screen; the pointer goes back to its corner
weston_click() {
    xdotool mousemove "$1" "$2" click 1 mousemove $((weston_width - 1)) $((weston_height - 1))
}

# a click on the close button at the right end of the title bar of the window that has the focus
click_close_button() {
    local width height x y
    read -r width height x y < <(title_bar "$1")
    weston_click $((x + width - 12)) $((y + height / 2))
}

first_line() { head -1 "$work_dir/Coin.dat" | tr -d '\r'; }

# The first start, no coin file: the box, closed in each of its ways, and then the game's
# window with a new machine. The last way leaves the game running for the rest of the test.
for way in space Escape click close-button Return; do
    rm -f "$work_dir/Coin.dat"
    start_game_on_weston
    wait_for_weston_screen "the first-start box shows with a title bar and its pixels" \
        shows_rendered_box
    case "$way" in
    click)
        read -r _ _ left top < <(box_client_area "$work_dir/weston-shot.png")
        weston_click $((left + box_width / 2)) $((top + box_height - 12 - 11))
        ;;
    close-button) click_close_button "$work_dir/weston-shot.png" ;;
    *) weston_keys "$way" ;;
    esac
    wait_for_weston_screen "the game's window shows after the box is closed by $way" \
        shows_game_window
    [ "$way" = Return ] && break
    kill -TERM "$game_pid"
    wait_game_end 60 || fail "SIGTERM did not end the game after the box closed by $way"
done

# five coins: the fifth starts the spin; F1 opens the menu only once the game has paid out
weston_keys space space space space space
deadline=$((SECONDS + 60))
until weston_screenshot "$work_dir/menu.png" && shows_menu "$work_dir/menu.png"; do
    [ $SECONDS -lt $deadline ] || fail "the menu did not open after the game within a minute"
    weston_keys F1
done
# the menu's first item goes back to the game
weston_keys space

weston_keys alt+F8
wait_for_weston_screen "Alt+F8 covers the screen" shows_full_screen
weston_keys alt+F8
wait_for_weston_screen "the second Alt+F8 shows the window again" shows_game_window

# The credit saved by Alt+F8 is what the game left: 45 after the bet and what it paid. Esc
# keeps nine tenths of it, the half rounded to even (45 keep 40).
[ -s "$work_dir/Coin.dat" ] || fail "Alt+F8 wrote no coin file"
played=$(first_line)
[ "$played" -ge 45 ] || fail "after one game of five coins from 50 the coin file holds $played"
rm "$work_dir/Coin.dat"
weston_keys Escape
wait_game_end 60 || fail "Esc did not end the game cleanly"
[ -s "$work_dir/Coin.dat" ] || fail "Esc wrote no coin file"
kept=$((played * 9 / 10))
rest=$((played * 9 % 10))
if [ $rest -gt 5 ] || { [ $rest -eq 5 ] && [ $((kept % 2)) -eq 1 ]; }; then
    kept=$((kept + 1))
fi
[ "$(first_line)" = "$kept" ] || fail "Esc with $played coins wrote $(first_line), not $kept"

# With a coin file, straight to the game's window; each signal that ends a session, and the
# window's close button, write the credit unchanged.
for ending in TERM INT HUP close-button; do
    coin_file 300 4 5 >"$work_dir/Coin.dat"
    start_game_on_weston env --default-signal=HUP,INT,TERM
    wait_for_weston_screen "the game's window shows with a coin file" shows_game_window
    rm "$work_dir/Coin.dat"
    if [ "$ending" = close-button ]; then
        click_close_button "$work_dir/weston-shot.png"
    else
        kill "-$ending" "$game_pid"
    fi
    wait_game_end 60 || fail "$ending did not end the game cleanly"
    [ -s "$work_dir/Coin.dat" ] || fail "$ending wrote no coin file"
    [ "$(first_line)" = 300 ] || fail "$ending with 300 coins wrote $(first_line)"
done

# each signal during the first-start box ends the game with a whole coin file
for signal in TERM INT HUP; do
    rm -f "$work_dir/Coin.dat"
    start_game_on_weston env --default-signal=HUP,INT,TERM
    wait_for_weston_screen "the first-start box shows before SIG$signal" shows_rendered_box
    kill "-$signal" "$game_pid"
    wait_game_end 60 || fail "SIG$signal during the box did not end the game cleanly"
    { read -r coins && read -r setting && read -r mode; } < <(tr -d '\r' <"$work_dir/Coin.dat") ||
        fail "SIG$signal during the box: the coin file is short or missing"
    [ "$(cat "$work_dir/Coin.dat")" = "$(coin_file "$coins" "$setting" "$mode")" ] ||
        fail "SIG$signal during the box: the coin file is not whole: $(cat -A "$work_dir/Coin.dat")"
done

# --scale 3: the box is the box of scale 1 enlarged three times and takes a click on its
# enlarged OK; the game's window then has a client area of 960 x 720
rm -f "$work_dir/Coin.dat"
game_args=(--scale 3)
start_game_on_weston
wait_for_weston_screen "the box at --scale 3 shows enlarged three times" shows_rendered_box_3x
read -r _ _ left top < <(box_client_area "$work_dir/weston-shot.png")
weston_click $((left + box_width * 3 / 2)) $((top + (box_height - 12 - 11) * 3))
wait_for_weston_screen "the game's window at --scale 3 shows 960 x 720" shows_game_window_3x
kill -TERM "$game_pid"
wait_game_end 60 || fail "SIGTERM did not end the game at --scale 3"

# --scale fit on weston's 1024 x 768 screen: 960 x 720 and a title bar fit
game_args=(--scale fit)
start_game_on_weston
wait_for_weston_screen "the game's window at --scale fit shows 960 x 720" shows_game_window_3x
kill -TERM "$game_pid"
wait_game_end 60 || fail "SIGTERM did not end the game at --scale fit"
echo "wayland test passed"
