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

mkdir -p "$work_dir/home/.config/pokorina"
printf '# bigger\nscale 2\nvolume loud\n\nreduce-flashing\n' \
    >"$work_dir/home/.config/pokorina/pokorina.conf"
start_game XDG_CONFIG_HOME= HOME="$work_dir/home"
window=$(game_window)
has_size 640 480 || fail "scale 2 in the settings file does not give 640 x 480: $geometry"
grep -qF "pokorina: $work_dir/home/.config/pokorina/pokorina.conf:3: volume 'loud' must be a whole number in 0..100" \
    "$work_dir/game.out" || fail "the malformed line 3 is not reported"
# the game takes keys only with the focus, which the window manager may not have given yet
xdotool windowfocus --sync "$window"
press_ending_key "$window" Escape
wait_game_end 60 || fail "the game did not end cleanly"

mkdir -p "$work_dir/config/pokorina"
printf 'scale 2\n' >"$work_dir/config/pokorina/pokorina.conf"
game_args=(--scale 3)
start_game XDG_CONFIG_HOME="$work_dir/config" HOME="$work_dir/home"
window=$(game_window)
has_size 960 720 || fail "--scale 3 does not win over the file's scale 2: $geometry"
[ ! -s "$work_dir/game.out" ] || fail "the game reported: $(cat "$work_dir/game.out")"
# the game takes keys only with the focus, which the window manager may not have given yet
xdotool windowfocus --sync "$window"
press_ending_key "$window" Escape
wait_game_end 60 || fail "the game did not end cleanly"
echo "settings-file test passed"
