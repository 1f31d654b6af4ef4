#!/usr/bin/env bash
# The play history on troubled disks. On a nearly full file system with 1 KiB blocks, where the
# pages of the log's index file cannot all be backed, the simulator and the game say once that
# the history cannot be kept and go on (the game saving its coins as ever) instead of dying of
# SIGBUS; so does the simulator when the history's files are made immutable while it writes
# them. A good history on a read-only file system is read by estimate and graph. The mounts are
# made in a mount namespace of this test's own; without the rights for one the test is skipped.
if [ -z "${POKORINA_PRIVATE_MOUNTS:-}" ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "SKIP: no private mount namespace" >&2
        exit 77
    fi
    POKORINA_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.bash"
source "$(dirname "${BASH_SOURCE[0]}")/lib/wait-until.bash"
sim="$build_dir/tools/pokorina-sim"

# a file system of 4 MiB with 1 KiB blocks at $work_dir/$1
mount_small() {
    local folder="$work_dir/$1"
    mkdir -p "$folder"
    truncate -s 4M "$work_dir/$1.img"
    mkfs.ext4 -q -b 1024 -m 0 "$work_dir/$1.img"
    if ! mount -o loop "$work_dir/$1.img" "$folder" 2>"$work_dir/mount.err"; then
        echo "SKIP: no loop device: $(cat "$work_dir/mount.err")" >&2
        exit 77
    fi
}
# the same with $2 KiB left free
mount_nearly_full() {
    local folder="$work_dir/$1" free="$2"
    mount_small "$1"
    local available
    available=$(df -B1024 --output=avail "$folder" | tail -1)
    fallocate -l $(((available - free) * 1024)) "$folder/filler"
}
unmount_all() {
    [ -n "$sim_pid" ] && kill -KILL "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    for folder in "$work_dir"/*/; do
        chattr -i "$folder"History.db* 2>/dev/null || true
        umount "$folder" 2>/dev/null || true
    done
}
sim_pid=""
trap 'unmount_all; cleanup' EXIT


for free in 32 40 48; do
    mount_nearly_full "sim$free" "$free"
    status=0
    "$sim" simulate --seed 1 --games 20000 --history "$work_dir/sim$free/History.db" \
        >"$work_dir/sim.out" 2>"$work_dir/sim.err" || status=$?
    [ "$status" -eq 1 ] || fail "with $free KiB free, simulate --history exits with $status, not 1"
    [ "$(wc -l <"$work_dir/sim.err")" -eq 1 ] || fail "with $free KiB free: $(cat "$work_dir/sim.err")"
    grep -q "the play history cannot be kept in $work_dir/sim$free/History.db" "$work_dir/sim.err" ||
        fail "with $free KiB free: $(cat "$work_dir/sim.err")"
done

# Files made immutable while the simulator writes them, their pages written to disk first.
mount_small immutable
env --default-signal=INT "$sim" simulate --seed 2 --games 1000000000 \
    --history "$work_dir/immutable/History.db" >"$work_dir/sim.out" 2>"$work_dir/sim.err" &
sim_pid=$!
has_games() { [ "$(history_games "$work_dir/immutable/History.db")" -gt 1000 ] 2>/dev/null; }
wait_until has_games
sync
chattr +i "$work_dir/immutable/History.db" "$work_dir/immutable/History.db-wal" \
    "$work_dir/immutable/History.db-shm"
reported() { grep -q 'the play history cannot be kept' "$work_dir/sim.err" || ! kill -0 "$sim_pid"; }
wait_until reported
kill -INT "$sim_pid" 2>/dev/null || true
status=0
wait "$sim_pid" || status=$?
sim_pid=""
[ "$status" -eq 1 ] || fail "with immutable files, simulate --history exits with $status, not 1"
grep -q "the play history cannot be kept in $work_dir/immutable/History.db" "$work_dir/sim.err" ||
    fail "with immutable files: $(cat "$work_dir/sim.err")"

# The game, its folder on the nearly full disk: the history is reported once; the coins are kept.
start_xvfb
mount_nearly_full game 32
coin_file 300 2 6 >"$work_dir/game/Coin.dat"
(cd "$work_dir/game" && exec env SDL_AUDIODRIVER=dummy POKORINA_SEED=1234 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game_binary" \
    >"$work_dir/game.out" 2>&1) &
game_pid=$!
window=$(game_window)
"$close_window" "$window"
status=0
wait_game_end 60 || status=$?
[ "$status" -eq 0 ] || fail "the game on a nearly full disk exits with $status"
[ "$(grep -c 'the play history cannot be kept' "$work_dir/game.out")" -eq 1 ] ||
    fail "the game does not report its history once"
[ "$(head -1 "$work_dir/game/Coin.dat" | tr -d '\r')" = "300" ] || fail "the coins were not kept"

# A good history, then its folder mounted read-only.
mkdir -p "$work_dir/kept" "$work_dir/read-only"
"$sim" simulate --seed 5 --games 300 --history "$work_dir/kept/History.db" >/dev/null
(cd "$work_dir/kept" && "$sim" estimate >"$work_dir/estimate.expected")
mount --bind "$work_dir/kept" "$work_dir/read-only"
mount -o remount,bind,ro "$work_dir/read-only"
touch "$work_dir/read-only/probe" 2>/dev/null && fail "the read-only mount can be written"
(cd "$work_dir/read-only" && "$sim" estimate >"$work_dir/estimate.out" 2>"$work_dir/estimate.err") ||
    fail "estimate on a read-only file system: $(cat "$work_dir/estimate.err")"
cmp -s "$work_dir/estimate.out" "$work_dir/estimate.expected" ||
    fail "estimate reads another history on a read-only file system"
"$sim" graph --history "$work_dir/read-only/History.db" --out "$work_dir/graph.svg" \
    >"$work_dir/graph.out" 2>"$work_dir/graph.err" ||
    fail "graph on a read-only file system: $(cat "$work_dir/graph.err")"
grep -q '^games=300 ' "$work_dir/graph.out" || fail "graph: $(cat "$work_dir/graph.out")"
echo "history-disk: ok"
