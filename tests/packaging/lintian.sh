#!/usr/bin/env bash
# The Debian package that `cpack` makes of this build holds the programs, their manual pages,
# the copyright and the changelog, and lintian finds no error and no warning in it.
# Usage: lintian.sh BUILD_DIR
set -euo pipefail
build_dir="$1"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v lintian >/dev/null ||
    fail "lintian is not installed (scripts/install-packages --with-test-tools installs it)"

work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$work_dir" >"$work_dir/cpack.log" 2>&1 || {
    cat "$work_dir/cpack.log" >&2
    fail "cpack could not make the package"
}
packages=("$work_dir"/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "cpack did not make exactly one package: ${packages[*]}"
fi
package="${packages[0]}"

# An empty or half package could pass lintian: check that it holds what a player needs.
contents="$(dpkg-deb --contents "$package" | awk '{print $6}')"
for file in usr/games/pokorina usr/games/pokorina-sim usr/share/man/man6/pokorina.6.gz \
    usr/share/man/man6/pokorina-sim.6.gz usr/share/doc/pokorina/copyright \
    usr/share/doc/pokorina/changelog.Debian.gz usr/share/applications/pokorina.desktop; do
    grep -qx "\./$file" <<<"$contents" || fail "the package lacks /$file"
done

# lintian's own exit status, and its report read line by line, in case a tag of either kind
# slips past the status.
status=0
report="$(lintian --fail-on error,warning --no-tag-display-limit "$package" 2>&1)" || status=$?
echo "$report"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
if grep -E '^[EW]: ' <<<"$report"; then
    fail "lintian reports errors or warnings"
fi
echo "lintian test passed: $(basename "$package")"
