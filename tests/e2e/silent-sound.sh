#!/usr/bin/env bash
# Without a sound output the game says in one line that it plays silently, instead of the
# sound library's own errors, and plays on.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb

coin_file 120 3 5 >"$work_dir/Coin.dat"
# an output that cannot be opened on any machine: ALSA with a device that does not exist
start_game SDL_AUDIODRIVER=alsa AUDIODEV=pokorina-no-such-device
window=$(game_window)
xdotool windowfocus --sync "$window"
wait_for_play_screen "$window"
"$close_window" "$window"
wait_game_end || fail "the game ended with an error"

grep -q "ALSA lib" "$work_dir/game.out" && fail "the sound library's own errors are shown"
[ "$(wc -l <"$work_dir/game.out")" -eq 1 ] || fail "not one line on standard error"
grep -q "^pokorina: no sound output (.*); the game plays silently$" "$work_dir/game.out" ||
    fail "no line says the game plays silently"
echo "silent-sound test passed"
