#!/usr/bin/env bash
# The real pokorina-sim binary: help and version, refused command lines, a traced run, the
# analysis and a slump graph file.
set -euo pipefail

sim="$2/tools/pokorina-sim"
work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -x "$sim" ] || fail "no pokorina-sim at $sim"

# Read whole, not through grep -q: a reader that stops early makes a usage longer than a pipe's
# first read a failed write.
"$sim" --help >"$work_dir/help"
grep -q '^Usage: pokorina-sim' "$work_dir/help" || fail "--help prints no usage"
"$sim" --version >"$work_dir/version"
grep -Eq '^pokorina-sim [0-9]+\.[0-9]+\.[0-9]+$' "$work_dir/version" || fail "--version"

# A refused line: status 2, one line on stderr, nothing on stdout, nothing written.
for line in "simulate --setting 9" "simulate --bet 0" "simulate --games -5" "graph --seed x" \
    "simulate --frobnicate" "play" "graph --out"; do
    status=0
    (cd "$work_dir" && "$sim" $line >"$work_dir/out" 2>"$work_dir/err") || status=$?
    [ "$status" -eq 2 ] || fail "'$line' exits with $status, not 2"
    [ ! -s "$work_dir/out" ] || fail "'$line' wrote to stdout"
    [ "$(wc -l <"$work_dir/err")" -eq 1 ] || fail "'$line' did not give one line: $(cat "$work_dir/err")"
    [ ! -e "$work_dir/slump.svg" ] || fail "'$line' wrote a graph"
done

# A traced run: one line per game in the trace format, then the summary line; the same seed
# gives the same games.
"$sim" simulate --seed 42 --setting 4 --mode 5 --coins 1000 --bet 3 --games 50 --trace \
    >"$work_dir/trace"
[ "$(wc -l <"$work_dir/trace")" -eq 51 ] || fail "the trace has $(wc -l <"$work_dir/trace") lines"
head -50 "$work_dir/trace" | grep -Evq '^[0-9]+ [1-7]{3} [0-9]+ [0-2] [1-8] [1-8] [0-9]+ [0-9]+$' &&
    fail "a trace line out of format: $(head -50 "$work_dir/trace" | grep -Ev '^[0-9]+ [1-7]{3} ')"
tail -1 "$work_dir/trace" | grep -Eq '^games=50 bet=3 won=[0-9]+ rtp=[0-9]+\.[0-9]{6}$' ||
    fail "summary line: $(tail -1 "$work_dir/trace")"
"$sim" simulate --seed 42 --setting 4 --mode 5 --coins 1000 --bet 3 --games 50 --trace |
    cmp -s - "$work_dir/trace" || fail "the same seed gave other games"

# Without the trace, the summary table.
"$sim" simulate --seed 3 --games 2000 >"$work_dir/table"
grep -q '^payout rate  ' "$work_dir/table" || fail "no payout rate in: $(cat "$work_dir/table")"
grep -q '^games by Mode  ' "$work_dir/table" || fail "no Mode shares"

"$sim" analyse --bet 5 >"$work_dir/analysis"
grep -q '179/343' "$work_dir/analysis" || fail "analyse does not give Mode 8's acceptance"
grep -q 'never runs out' "$work_dir/analysis" || fail "analyse does not state its assumption"

(cd "$work_dir" && "$sim" graph --seed 7 --setting 6 --bet 3 --games 500 --out g.svg >/dev/null)
grep -q '</svg>' "$work_dir/g.svg" || fail "no SVG written"
if command -v rsvg-convert >/dev/null; then
    rsvg-convert "$work_dir/g.svg" -o "$work_dir/g.png" || fail "the SVG does not render"
fi
status=0
"$sim" graph --games 10 --out "$work_dir/no/such/folder/g.svg" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "an unwritable graph file exits with $status, not 1"

# A standard output that cannot take the results: status 1 and a line on stderr saying why.
# The pipe's reader is gone before the program starts (a FIFO opened for reading and writing,
# then left with its writer only), so the write fails for sure.
expect_failed_output() {
    local what="$1" reason="$2"
    grep -qx "pokorina-sim: cannot write the standard output: $reason" "$work_dir/err" ||
        fail "$what: $(cat "$work_dir/err")"
}
for line in "simulate --seed 1 --games 100 --trace" "simulate --seed 1 --games 100" \
    "analyse --bet 1" "--help"; do
    status=0
    "$sim" $line >/dev/full 2>"$work_dir/err" || status=$?
    [ "$status" -eq 1 ] || fail "'$line' >/dev/full exits with $status, not 1"
    expect_failed_output "'$line' >/dev/full" "No space left on device"

    mkfifo "$work_dir/fifo"
    exec 3<>"$work_dir/fifo" 4>"$work_dir/fifo" 3<&-
    status=0
    "$sim" $line >&4 2>"$work_dir/err" || status=$?
    exec 4>&-
    rm "$work_dir/fifo"
    [ "$status" -eq 1 ] || fail "'$line' into a pipe without reader exits with $status, not 1"
    expect_failed_output "'$line' into a pipe without reader" "Broken pipe"
done
# A reader that stops early: the trace ends at once instead of playing its million games.
statuses=(0 0)
"$sim" simulate --seed 1 --games 1000000 --trace 2>"$work_dir/err" | head -c 10 >/dev/null ||
    statuses=("${PIPESTATUS[@]}")
[ "${statuses[0]}" -eq 1 ] || fail "a trace into head -c 10 exits with ${statuses[0]}, not 1"
expect_failed_output "a trace into head -c 10" "Broken pipe"

echo "pokorina-sim end-to-end test passed"
