#!/usr/bin/env bash
# Started where there is no display at all (no X server, no Wayland, no runtime folder), the
# game says so in its own one line on standard error and ends with status 1: no line of the
# libraries' comes before it.
set -euo pipefail
game_binary="$1"
work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for runtime_folder in unset "$work_dir/missing"; do
    runtime=(-u XDG_RUNTIME_DIR)
    [ "$runtime_folder" = unset ] || runtime=(XDG_RUNTIME_DIR="$runtime_folder")
    status=0
    (cd "$work_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER \
        "${runtime[@]}" XDG_CONFIG_HOME="$work_dir" "$game_binary" >"$work_dir/out" \
        2>"$work_dir/err") || status=$?
    [ "$status" -eq 1 ] || fail "with XDG_RUNTIME_DIR $runtime_folder the game ended with $status"
    [ "$(cat "$work_dir/err")" = "pokorina: no display is available (is DISPLAY set?)" ] ||
        fail "with XDG_RUNTIME_DIR $runtime_folder the game printed: $(cat "$work_dir/err")"
done
echo "no-display test passed"
