# For the end-to-end tests that wait on a condition: wait_until COMMAND... runs the command every
# tenth of a second until it succeeds, failing the test (with fail, from xvfb.bash) after a
# minute, a deadline no loaded machine reaches.
wait_until() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited a minute for: $*"
}

# the number of games in the play history $1, as graph --history counts them; nothing when it
# cannot be read
history_games() {
    "$sim" graph --history "$1" --out "$work_dir/history-games.svg" 2>/dev/null |
        sed -n 's/^games=\([0-9]*\) .*/\1/p'
}
