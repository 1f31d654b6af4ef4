#!/usr/bin/env bash
# ./play without a display says so at once, before it installs or builds anything.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Stand-ins for the tools that installing and building would run: each leaves a mark.
for tool in cmake dpkg-query apt-get sudo; do
    printf '#!/bin/sh\ntouch "%s/used-%s"\n' "$scratch" "$tool" >"$scratch/$tool"
    chmod +x "$scratch/$tool"
done

status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$scratch:$PATH" "$source_dir/play" \
    >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: ./play ended with $status" >&2; exit 1; }
grep -q "no display" "$scratch/err" || { echo "FAIL: no message: $(cat "$scratch/err")" >&2; exit 1; }
used=$(cd "$scratch" && ls used-* 2>/dev/null || true)
[ -z "$used" ] || { echo "FAIL: ./play ran ${used//used-/} before saying so" >&2; exit 1; }
echo "play-without-display test passed"
