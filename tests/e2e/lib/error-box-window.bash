# For the end-to-end tests of the error box: finding it, looking at it, closing it and reading
# its titles. Source after xvfb.bash.

# error_box_window WIDTH HEIGHT: the visible window of the game with a client area of that
# size, waiting for it at most a minute
error_box_window() {
    local id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
            if [ "$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')" = \
                "$1x$2" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no error box of $1 x $2 appeared"
}

# whether the window shows the picture, pixel for pixel, waiting at most a minute for it
shows_picture() {
    for _ in $(seq 600); do
        screenshot "$1" "$work_dir/shown.png"
        [ "$(compare -metric AE "$2" "$work_dir/shown.png" null: 2>&1 || true)" = "0" ] && return 0
        sleep 0.1
    done
    return 1
}

# wait_until_gone BOX HOW: wait, at most a minute, until the box has gone after HOW
wait_until_gone() {
    for _ in $(seq 600); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    fail "the error box stayed after $2"
}

# give the box the keyboard, press Return in it and wait until it has gone
close_box_with_return() {
    xdotool windowfocus --sync "$1"
    xdotool key --window "$1" Return
    wait_until_gone "$1" Return
}

# titles_read_pokorina WINDOW WHAT: both title properties of the window read ポコリナ, as a
# desktop in a Japanese UTF-8 locale reads them (xprop converts WM_NAME's encoding to it)
titles_read_pokorina() {
    local net old
    net=$(LC_ALL=ja_JP.UTF-8 xprop -id "$1" _NET_WM_NAME)
    old=$(LC_ALL=ja_JP.UTF-8 xprop -id "$1" WM_NAME)
    [ "$net" = '_NET_WM_NAME(UTF8_STRING) = "ポコリナ"' ] || fail "$2: $net"
    [[ $old =~ ^WM_NAME\((STRING|COMPOUND_TEXT|UTF8_STRING)\)\ =\ \"ポコリナ\"$ ]] || fail "$2: $old"
}
