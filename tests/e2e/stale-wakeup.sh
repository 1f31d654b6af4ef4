#!/usr/bin/env bash
# An event sent to a window that has just gone (SDL's wakeup racing an error box's close) does
# not end the game: the X server's BadWindow answer to it is passed over.
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
start_xvfb
# As for the game (start_game): the desktop libraries a real display loads keep memory of their
# own at exit, which is not this test's concern.
output=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$build_dir/tests/pokorina_stale_wakeup" 2>&1) ||
    fail "a wakeup sent to a destroyed window ended the process: $output"
[ "$output" = "still running" ] || fail "unexpected output: $output"
echo "stale wakeup test passed"
