#!/usr/bin/env bash
# The Debian package of this build, unpacked into a fresh root and started as a desktop starts
# it, through its menu entry's command line: the game keeps Coin.dat and History.db in
# $XDG_DATA_HOME/pokorina (~/.local/share/pokorina when XDG_DATA_HOME is unset), made when
# missing, and nothing in the folder it was started from; the action "Play with reduced
# flashing" starts it with --reduce-flashing. The package comes from the packaging test.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/error-box-window.bash"
desktop_exec="$(dirname "${BASH_SOURCE[0]}")/../packaging/desktop_exec.py"
packages=("$build_dir"/package-test/*.deb)
[ -f "${packages[0]}" ] || fail "no package in $build_dir/package-test (made by packaging_package)"
root="$work_dir/root"
dpkg-deb -x "${packages[0]}" "$root"
entry="$root/usr/share/applications/pokorina.desktop"
grep -qx 'Name=Play with reduced flashing' "$entry" || fail "the menu entry has no reduced-flashing action"

start_xvfb
start_window_manager

# Runs the entry's command line (of an action when one is named) from $work_dir/elsewhere with
# the home $work_dir/home, the unpacked programs first on the PATH and the environment given.
start_from_menu() {
    local action="$1"
    shift
    local command=()
    mapfile -d '' command < <(/usr/bin/python3 "$desktop_exec" "$entry" $action)
    [ ${#command[@]} -gt 0 ] || fail "the menu entry has no command line"
    mkdir -p "$work_dir/elsewhere" "$work_dir/home"
    (cd "$work_dir/elsewhere" && exec env "$@" HOME="$work_dir/home" \
        PATH="$root/usr/games:$PATH" XDG_CONFIG_HOME="$work_dir/config" SDL_AUDIODRIVER=dummy \
        POKORINA_SEED=1234 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${command[@]}" \
        >"$work_dir/game.out" 2>&1) &
    game_pid=$!
}

# Every start here has no Coin.dat and shows its box first: it is given the keyboard and closed
# with Return. Returns once the game's own 320 x 240 window is up, whose id is left in $window.
"$build_dir/tests/pokorina_render_error_box" ポコリナ ファイルが見つかりません \
    "$work_dir/box.ppm" || fail "the box cannot be rendered in memory"
read -r box_width box_height < <(identify -format '%w %h\n' "$work_dir/box.ppm")
wait_for_game_window() {
    close_box_with_return "$(error_box_window "$box_width" "$box_height")"
    local id
    for _ in $(seq 600); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
        for id in $(xdotool search --onlyvisible --classname '^pokorina$' 2>/dev/null || true); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Width: 320$'; then
                window="$id"
                return 0
            fi
        done
        sleep 0.1
    done
    fail "the game's window did not appear"
}

# Ends the game with Esc; its files then stand in the folder $1, and nothing in the folder the
# menu was used from.
ends_with_files_in() {
    local folder="$1"
    xdotool windowfocus --sync "$window"
    press_ending_key "$window" Escape
    wait_game_end 60 || fail "the game did not end cleanly"
    [ -s "$folder/Coin.dat" ] || fail "no Coin.dat in $folder"
    [ -s "$folder/History.db" ] || fail "no History.db in $folder"
    [ -z "$(ls -A "$work_dir/elsewhere")" ] ||
        fail "files in the folder the menu was used from: $(ls -A "$work_dir/elsewhere")"
}

start_from_menu "" -u XDG_DATA_HOME
wait_for_game_window
[ "$(readlink "/proc/$game_pid/exe")" = "$root/usr/games/pokorina" ] ||
    fail "the menu entry started $(readlink "/proc/$game_pid/exe"), not the packaged game"
ends_with_files_in "$work_dir/home/.local/share/pokorina"
# Libraries may keep caches in the home (fontconfig's); the game's files are only in its folder.
strays="$(find "$work_dir/home" \( -name 'Coin.dat' -o -name 'History.db*' \) \
    ! -path "$work_dir/home/.local/share/pokorina/*")"
[ -z "$strays" ] || fail "the game's files outside its folder: $strays"

start_from_menu reduced-flashing XDG_DATA_HOME="$work_dir/data"
wait_for_game_window
tr '\0' ' ' <"/proc/$game_pid/cmdline" | grep -q -- '--reduce-flashing' ||
    fail "the action started: $(tr '\0' ' ' <"/proc/$game_pid/cmdline")"
ends_with_files_in "$work_dir/data/pokorina"
echo "installed-package test passed"
