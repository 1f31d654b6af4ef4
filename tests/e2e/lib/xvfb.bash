# Shared by the end-to-end tests: a private virtual X server, the game started in a scratch
# folder, and small helpers to find, look at and drive its window.
set -euo pipefail

game_binary="$1"
build_dir="$2"
close_window="$build_dir/tests/pokorina_close_window"
work_dir="$(mktemp -d)"
game_pid=""
xvfb_pid=""
window_manager_pid=""
game_args=()

# what the helpers started on the private server add to be stopped before it (weston)
stop_before_xvfb=()

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    local stop
    for stop in "${stop_before_xvfb[@]}"; do
        "$stop"
    done
    [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work_dir/game.out" ]; then
        echo "--- what the game printed:" >&2
        tail -40 "$work_dir/game.out" >&2
    fi
    exit 1
}

# How long any wait of these tests waits for what it needs before it fails: a minute, which no
# loaded machine reaches.
wait_limit=60

# Run a command until it succeeds, trying again every tenth of a second; false once wait_limit
# seconds have gone by without success.
keep_trying() {
    local deadline=$((SECONDS + wait_limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The private X server's screen; a test may choose another before start_xvfb.
screen_width=1024
screen_height=768

# The server takes a free display number itself and writes it once it accepts connections.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
        3>"$work_dir/display" >"$work_dir/xvfb.out" 2>&1 &
    xvfb_pid=$!
    display_written() {
        grep -qs '^[0-9][0-9]*$' "$work_dir/display" || ! kill -0 "$xvfb_pid" 2>/dev/null
    }
    keep_trying display_written && kill -0 "$xvfb_pid" 2>/dev/null ||
        fail "no X display could be started: $(tail -3 "$work_dir/xvfb.out")"
    export DISPLAY=":$(cat "$work_dir/display")"
    # The number comes as the server starts to listen; a loaded machine may still keep its
    # first client waiting, so the tests start once a client of their own has been answered.
    answering() { xdpyinfo >/dev/null 2>&1 || ! kill -0 "$xvfb_pid" 2>/dev/null; }
    keep_trying answering && kill -0 "$xvfb_pid" 2>/dev/null ||
        fail "the X display $DISPLAY did not answer: $(tail -3 "$work_dir/xvfb.out")"
}

# A plain window manager on the private server, as on a desktop: it decorates windows, gives
# them the focus and honours full-screen requests. Returns once it manages the screen.
start_window_manager() {
    # Its packaged settings, not a user's: a test machine has none, and an unreadable file
    # would put an error window on every screen. On a loaded machine it may give up while it
    # starts; it is then started again.
    local attempt
    managing_or_gone() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
            ! kill -0 "$window_manager_pid" 2>/dev/null
    }
    for attempt in 1 2 3; do
        openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work_dir/openbox.out" 2>&1 &
        window_manager_pid=$!
        if keep_trying managing_or_gone && kill -0 "$window_manager_pid" 2>/dev/null; then
            return 0
        fi
        kill "$window_manager_pid" 2>/dev/null || true
        wait "$window_manager_pid" 2>/dev/null || true
        window_manager_pid=""
    done
    fail "the window manager did not start: $(tail -3 "$work_dir/openbox.out")"
}

# Press a key that ends the game in its window. The game may be gone before xdotool sends the
# key's release, which the X server then refuses with BadWindow: that error is the game's
# prompt end, not a failure.
press_ending_key() {
    local window="$1" key="$2"
    xdotool key --window "$window" "$key" 2>"$work_dir/xdotool.err" ||
        grep -q BadWindow "$work_dir/xdotool.err" ||
        fail "xdotool could not press $key: $(cat "$work_dir/xdotool.err")"
}

# Start the game in the scratch folder; extra environment as arguments (NAME=value ...), and
# the game's own arguments from the array game_args. In a
# sanitizer build, leaks are not checked here: the desktop libraries a real window loads (X11,
# D-Bus) keep memory of their own at exit; the game's own code is checked for leaks by the
# unit tests.
start_game() {
    (cd "$work_dir" && exec env SDL_AUDIODRIVER=dummy POKORINA_SEED=1234 \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" "$game_binary" \
        "${game_args[@]}" >"$work_dir/game.out" 2>&1) &
    game_pid=$!
}

# the id of the game's main window, waiting for it to appear
game_window() {
    local id
    found() {
        id=$(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null | head -1 || true)
        [ -n "$id" ]
    }
    keep_trying found || fail "the game's window did not appear"
    echo "$id"
}

# the window's title as the desktop shows it (UTF-8)
window_title() {
    xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# a screenshot of the window's client area as a PNG file
screenshot() {
    import -window "$1" "$2"
}

# wait until the game process has ended; its exit status is returned
wait_game_end() {
    game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
    keep_trying game_gone || fail "the game did not end within $wait_limit s"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    return $status
}

# the coin file of a credit, as the game writes it (check value: offset 13, bias 4649)
coin_file() {
    local coins="$1" setting="$2" mode="$3"
    printf '%d\r\n%d\r\n%d\r\n%d\r\n' "$coins" "$setting" "$mode" \
        $((coins % (setting + mode + 13) + 4649))
}

# whether the window shows a screen on black (the menu or the password screen), not the panel
on_black_screen() {
    screenshot "$1" "$work_dir/probe.png"
    [ "$(convert "$work_dir/probe.png" -format '%[fx:p{10,5}.r+p{10,5}.g+p{10,5}.b+p{300,230}.r+p{300,230}.g+p{300,230}.b]' info:)" = "0" ]
}

# Press F1 until the menu is up: it opens only between games, and a game may still be running.
open_menu() {
    pressed_into_menu() {
        xdotool key --window "$1" F1
        on_black_screen "$1"
    }
    keep_trying pressed_into_menu "$1" || fail "the menu did not open"
}

# wait until the game shows its play screen (the panel)
wait_for_play_screen() {
    on_panel() { ! on_black_screen "$1"; }
    keep_trying on_panel "$1" || fail "the play screen did not appear"
}

# whether the window shows the password screen: black, with the coin count in aqua
on_password_screen() {
    on_black_screen "$1" || return 1
    local aqua
    aqua=$(convert "$work_dir/probe.png" -fill black +opaque aqua -format '%[fx:mean*w*h]' info:)
    [ "${aqua%.*}" -gt 50 ]
}

# wait until the password screen is up
wait_for_password_screen() {
    keep_trying on_password_screen "$1" || fail "the password screen did not appear"
}

# wait until the password screen has given way to the menu
wait_for_menu_after_password() {
    back_in_menu() { on_black_screen "$1" && ! on_password_screen "$1"; }
    keep_trying back_in_menu "$1" || fail "the menu did not come back after the password screen"
}
