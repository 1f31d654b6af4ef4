# A Wayland desktop for the end-to-end tests and the benchmarks, after lib/xvfb.bash and
# start_xvfb: weston with its X11 backend, one window on the private X server that holds
# weston's screen, with a seat and a keyboard. Wayland programs reach it through a private
# runtime folder and socket name; keys go to it through xdotool, and its pictures are taken from
# its X window. The desktop's background is one plain colour, so what a program shows stands
# out from it.

weston_pid=""
weston_window=""
# the desktop's background, as weston.ini writes it and as ImageMagick names it
weston_background_ini=0xff336699
weston_background="srgb(51,102,153)"
weston_width=1024
weston_height=768

stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=""
    fi
}
# weston outlives the X server it shows on, so the end of a test or benchmark stops it first
stop_before_xvfb+=(stop_weston)

# Start weston and return once its socket answers and its X window is mapped. Exports
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY for the programs started after it; sets weston_window.
start_weston() {
    export XDG_RUNTIME_DIR="$work_dir/runtime"
    export WAYLAND_DISPLAY="pokorina-test-wayland"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    cat >"$work_dir/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=$weston_background_ini
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
repeat-delay=60000
EOF
    weston --backend=x11-backend.so --config="$work_dir/weston.ini" \
        --socket="$WAYLAND_DISPLAY" --width="$weston_width" --height="$weston_height" \
        --output-count=1 >"$work_dir/weston.out" 2>&1 &
    weston_pid=$!
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(tail -5 "$work_dir/weston.out")"
        if [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -z "$weston_window" ]; then
            weston_window=$(xdotool search --class '^Weston Compositor$' 2>/dev/null |
                head -1 || true)
        fi
        if [ -n "$weston_window" ]; then
            # Weston draws its pointer itself; at the bottom-right corner only its tip shows.
            # It moves its pointer by the X pointer's moves, not to where the X pointer is, so
            # the two may start apart (weston's at the top-left corner, the X pointer where it
            # was when weston's window came up). A move to one corner and then the other takes
            # both to the far corner, where weston holds its pointer at the edge, and keeps them
            # together from then on; weston sees moves only once it is up, so they are made
            # until the screen shows nothing but the background.
            xdotool mousemove 0 0 mousemove $((weston_width - 1)) $((weston_height - 1))
            if weston_shows_only_background; then
                xdotool windowfocus --sync "$weston_window"
                return 0
            fi
        fi
        sleep 0.1
    done
    fail "weston did not start within a minute: $(tail -5 "$work_dir/weston.out")"
}

# a picture of weston's whole screen
weston_screenshot() {
    import -window "$weston_window" "$1"
}

# the colour of one pixel of a picture, as ImageMagick names it
pixel_colour() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}

# whether weston's screen has come up with nothing on it: all of it, but for the corner where
# the pointer rests, shows the desktop's background
weston_shows_only_background() {
    weston_screenshot "$work_dir/weston-probe.png" 2>/dev/null &&
        shows_only_background "$work_dir/weston-probe.png"
}

# whether a screenshot of weston's screen shows nothing but the background and the pointer
shows_only_background() {
    [ "$(convert "$1" -fill "$weston_background" -draw "$(pointer_corner)" -fuzz 2% \
        -fill black +opaque "$weston_background" -format '%[fx:minima > 0]' info:)" = 1 ]
}

# the corner of weston's screen where the pointer rests, as an ImageMagick drawing
pointer_corner() {
    echo "rectangle $((weston_width - 32)),$((weston_height - 32)) $weston_width,$weston_height"
}

# Keys pressed on weston's keyboard: weston's X window has the X focus, and xdotool's keys reach
# the Wayland window that weston gives its keyboard focus.
weston_keys() {
    xdotool key --delay 30 "$@"
}

# Start the game in the scratch folder as start_game does, as a Wayland client of weston only:
# no X display to fall back on. First the windows of a game that has ended must have left the
# screen, so that what the test then sees is the new game's.
start_game_on_weston() {
    wait_for_weston_screen "the screen is empty before the game starts" shows_only_background
    (cd "$work_dir" && exec env -u DISPLAY SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
        POKORINA_SEED=1234 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
        "$game_binary" "${game_args[@]}" >"$work_dir/game.out" 2>&1) &
    game_pid=$!
}

# Wait, a minute at most, until a test on weston's screen holds: the test is a command that
# gets the path of a fresh screenshot.
wait_for_weston_screen() {
    local what="$1"
    shift
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        weston_screenshot "$work_dir/weston-shot.png"
        "$@" "$work_dir/weston-shot.png" && return 0
        if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
            fail "the game ended while waiting until $what"
        fi
        sleep 0.1
    done
    cp "$work_dir/weston-shot.png" "${TMPDIR:-/tmp}/pokorina-weston-failed.png" 2>/dev/null || true
    fail "within a minute, not $what (last screen in ${TMPDIR:-/tmp}/pokorina-weston-failed.png)"
}

# The area of weston's screen that is not the desktop's background, as "WIDTH HEIGHT X Y"
# ("1 1 -1 -1" or so for none): the windows shown with their frames and shadows, the corner
# where the pointer rests left out.
shown_area() {
    convert "$1" -fill "$weston_background" \
        -draw "$(pointer_corner)" \
        -bordercolor "$weston_background" -border 1 -fuzz 2% -trim \
        -format '%w %h %X %Y\n' info: 2>/dev/null | awk '{ print $1, $2, $3 - 1, $4 - 1 }'
}
