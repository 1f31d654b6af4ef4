#!/usr/bin/env bash
# The first start without Coin.dat, as a new player meets it on a desktop: the error box the
# game draws itself, pixel for pixel the box it renders in memory for the same message, in any
# locale; it has the keyboard, closes by each of its ways, and the game then goes on to its
# window with a new machine. Then a box raised over the game's window from full screen.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager

render="$build_dir/tests/pokorina_render_error_box"
"$render" ポコリナ ファイルが見つかりません "$work_dir/expected.ppm" ||
    fail "the box cannot be rendered in memory"
read -r box_width box_height < <(identify -format '%w %h\n' "$work_dir/expected.ppm")

# the visible window of the game with the client area of the rendered box, waiting for it
error_box_window() {
    local id
    box_sized_window() {
        for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
            [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')" = \
                "${box_width}x${box_height}" ] && return 0
        done
        return 1
    }
    keep_trying box_sized_window || fail "the error box did not appear"
    echo "$id"
}

# whether the window shows the rendered box, pixel for pixel, waiting for its first drawing
shows_rendered_box() {
    box_drawn() {
        screenshot "$1" "$work_dir/box.png"
        [ "$(compare -metric AE "$work_dir/expected.ppm" "$work_dir/box.png" null: 2>&1 || true)" = "0" ]
    }
    keep_trying box_drawn "$1"
}

# waits until the box with its frame stands in the middle of the 1024 x 768 screen
wait_until_centred() {
    local left right top bottom x y
    centred() {
        read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
            sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p') || true
        geometry=$(xwininfo -id "$1")
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
        y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
        [ -n "$left" ] && [ "$x" -eq $(((1024 - box_width - left - right) / 2 + left)) ] &&
            [ "$y" -eq $(((768 - box_height - top - bottom) / 2 + top)) ]
    }
    keep_trying centred "$1" ||
        fail "the box is not centred on the screen: client at $x,$y, frame $left $right $top $bottom"
}

wait_until_gone() {
    gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
    keep_trying gone "$1" || fail "the error box stayed after $2"
}

wait_for_focus() {
    has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
    keep_trying has_focus "$1" || fail "$2 does not have the keyboard focus"
}

close_box() {
    local box="$1" way="$2"
    case "$way" in
    Return | Escape | space) xdotool key "$way" ;;
    click)
        xdotool mousemove --window "$box" $((box_width / 2)) $((box_height - 12 - 11))
        xdotool click 1
        ;;
    close-box) "$close_window" "$box" ;;
    esac
}

# locale, how the box is closed
cases=(
    "C.UTF-8 Return"
    "ja_JP.UTF-8 Return"
    "C Escape"
    "C.UTF-8 space"
    "C.UTF-8 click"
    "ja_JP.UTF-8 close-box"
)
for case in "${cases[@]}"; do
    read -r locale way <<<"$case"
    rm -f "$work_dir/Coin.dat"
    start_game LANG="$locale" LC_ALL="$locale"
    box=$(error_box_window)
    shows_rendered_box "$box" ||
        fail "LANG=$locale: the box differs from its rendering in memory (see $work_dir/box.png)"
    [ "$(window_title "$box")" = "ポコリナ" ] || fail "LANG=$locale: caption $(window_title "$box")"
    wait_until_centred "$box"
    wait_for_focus "$box" "the error box"
    grep -qx 'ポコリナ: ファイルが見つかりません.' "$work_dir/game.out" ||
        fail "LANG=$locale: standard error lacks the box's line"

    close_box "$box" "$way"
    wait_until_gone "$box" "$way"
    window=$(game_window)
    wait_for_focus "$window" "the game's window after the box"
    wait_for_play_screen "$window"
    "$close_window" "$window"
    wait_game_end || fail "LANG=$locale, $way: the game ended with an error"
    [ "$(head -1 "$work_dir/Coin.dat" | tr -d '\r')" = "50" ] ||
        fail "LANG=$locale, $way: the new machine did not save 50 coins"
    echo "LANG=$locale: the box matched its rendering and closed by $way"
done
# A box raised from full screen (the save at F5 fails, Coin.dat being a folder, so the switch
# is abandoned): it belongs to the game's window, which the window manager keeps it above, it
# takes the keyboard, and closing it gives the keyboard back to the game.
coin_file 120 3 5 >"$work_dir/Coin.dat"
start_game
window=$(game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
xdotool key --window "$window" alt+F8
full_screen=""
full_screen_window() {
    for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
        [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')" = 1024x768 ] &&
            full_screen="$id"
    done
    [ -n "$full_screen" ]
}
keep_trying full_screen_window || fail "the game did not go full screen"
wait_for_focus "$full_screen" "the game in full screen"
rm "$work_dir/Coin.dat"
mkdir "$work_dir/Coin.dat"
xdotool key F5
box=""
box_over_the_game() {
    for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
        xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && box="$id"
    done
    [ -n "$box" ]
}
keep_trying box_over_the_game || fail "no error box over the game's window after the failed save"
owner=$(($(xprop -id "$box" WM_TRANSIENT_FOR | awk '{print $NF}')))
[ "$owner" = "$full_screen" ] || fail "the box belongs to window $owner, not the game's $full_screen"
wait_for_focus "$box" "the error box over the game"
shown=$(sed -n 's/^ポコリナ: //p' "$work_dir/game.out" | tail -1)
[ -n "$shown" ] || fail "standard error lacks the box's line"
"$render" ポコリナ "$shown" "$work_dir/expected.ppm"
read -r box_width box_height < <(identify -format '%w %h\n' "$work_dir/expected.ppm")
shows_rendered_box "$box" || fail "the box over the game differs from its rendering"
xdotool key Return
wait_until_gone "$box" "Return over the game"
wait_for_focus "$full_screen" "the game's window after the box"
# Once the cause is gone, the end saves what the failed switch could not.
rmdir "$work_dir/Coin.dat"
"$close_window" "$full_screen"
wait_game_end || fail "the game ended with an error after the box over it"
[ "$(head -1 "$work_dir/Coin.dat" | tr -d '\r')" = "120" ] ||
    fail "the end did not save the credit that the failed switch could not"
echo "the box raised from full screen ($shown) took the keyboard and gave it back"

echo "error box test passed"
