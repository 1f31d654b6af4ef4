#!/usr/bin/env bash
# The settings file: "scale 2" in ~/.config/pokorina/pokorina.conf gives a 640 x 480 client
# area; a line the game cannot read is reported on standard error with its number while the
# rest applies; with $XDG_CONFIG_HOME set the file is read there, and --scale on the command
# line wins over the file's.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
start_window_manager
coin_file 300 4 5 >"$work_dir/Coin.dat"

# whether the game's window has this client size within a minute; the last geometry seen is
# left in $geometry
has_size() {
    local width="$1" height="$2"
    for _ in $(seq 600); do
        geometry=$(xwininfo -id "$window")
        grep -q "Width: $width\$" <<<"$geometry" && grep -q "Height: $height\$" <<<"$geometry" &&
            return 0
        sleep 0.1
    done
    return 1
}

# Esc, given again each second until the game has gone: a key that comes while the window is
# still taking the focus may be passed over; the game ends within a second of an Esc it takes.
end_with_escape() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    local _try _step
    for _try in $(seq 60); do
        xdotool key --window "$window" Escape 2>/dev/null || true
        for _step in $(seq 10); do
            kill -0 "$game_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    wait_game_end || fail "the game did not end cleanly"
}

mkdir -p "$work_dir/home/.config/pokorina"
printf '# bigger\nscale 2\nvolume loud\n\nreduce-flashing\n' \
    >"$work_dir/home/.config/pokorina/pokorina.conf"
start_game XDG_CONFIG_HOME= HOME="$work_dir/home"
window=$(game_window)
has_size 640 480 || fail "scale 2 in the settings file does not give 640 x 480: $geometry"
grep -qF "pokorina: $work_dir/home/.config/pokorina/pokorina.conf:3: volume 'loud' must be a whole number in 0..100" \
    "$work_dir/game.out" || fail "the malformed line 3 is not reported"
end_with_escape

mkdir -p "$work_dir/config/pokorina"
printf 'scale 2\n' >"$work_dir/config/pokorina/pokorina.conf"
game_args=(--scale 3)
start_game XDG_CONFIG_HOME="$work_dir/config" HOME="$work_dir/home"
window=$(game_window)
has_size 960 720 || fail "--scale 3 does not win over the file's scale 2: $geometry"
[ ! -s "$work_dir/game.out" ] || fail "the game reported: $(cat "$work_dir/game.out")"
end_with_escape
echo "settings-file test passed"
