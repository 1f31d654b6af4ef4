#!/usr/bin/env bash
# The Debian package that `cpack` makes of this build: it holds the programs, their manual
# pages, the copyright, the changelog, the menu entry and the software centre's description
# with its screenshot; lintian finds nothing in it, even pedantic; both programs carry every
# hardening feature; the AppStream description and the menu entry validate cleanly. The
# package is left in BUILD_DIR/package-test/ for the tests that install it.
# Usage: package.sh BUILD_DIR BUILD_TYPE
set -euo pipefail
build_dir="$1"
build_type="$2"
package_dir="$build_dir/package-test"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in lintian hardening-check appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null ||
        fail "$tool is not installed (scripts/install-packages --with-test-tools installs it)"
done

rm -rf "$package_dir"
mkdir -p "$package_dir"
cpack --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >"$package_dir/cpack.log" 2>&1 || {
    cat "$package_dir/cpack.log" >&2
    fail "cpack could not make the package"
}
packages=("$package_dir"/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "cpack did not make exactly one package: ${packages[*]}"
fi
package="${packages[0]}"

# An empty or half package could pass lintian: check that it holds what a player needs.
contents="$(dpkg-deb --contents "$package" | awk '{print $6}')"
for file in usr/games/pokorina usr/games/pokorina-sim usr/share/man/man6/pokorina.6.gz \
    usr/share/man/man6/pokorina-sim.6.gz usr/share/doc/pokorina/copyright \
    usr/share/doc/pokorina/changelog.Debian.gz usr/share/applications/pokorina.desktop \
    usr/share/metainfo/invalid.pokorina.pokorina.metainfo.xml \
    usr/share/pokorina/screenshots/play-screen.png; do
    grep -qx "\./$file" <<<"$contents" || fail "the package lacks /$file"
done

# Depends come from the libraries' symbols, with versions, beside the face nothing links.
depends="$(dpkg-deb --field "$package" Depends)"
for dependency in 'libsdl2-2.0-0 (>= ' 'libsdl2-ttf-2.0-0 (>= ' 'libc6 (>= ' 'fonts-ipafont-gothic'; do
    grep -qF "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

# An unoptimised build has no fortified calls, as dpkg-buildflags leaves them out of one.
unoptimised_lintian=() unoptimised_hardening=()
if [ "$build_type" = Debug ]; then
    unoptimised_lintian=(--suppress-tags hardening-no-fortify-functions)
    unoptimised_hardening=(--nofortify)
fi

# lintian's own exit status, and its report read line by line, in case a tag slips past it.
status=0
report="$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "${unoptimised_lintian[@]}" --no-tag-display-limit "$package" 2>&1)" || status=$?
echo "$report"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
if grep -E '^[EWIPX]: ' <<<"$report"; then
    fail "lintian reports tags"
fi

root="$package_dir/root"
dpkg-deb -x "$package" "$root"

hardening-check "${unoptimised_hardening[@]}" "$root/usr/games/pokorina" \
    "$root/usr/games/pokorina-sim" || fail "hardening-check finds a feature missing"

validation="$(appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/invalid.pokorina.pokorina.metainfo.xml" 2>&1)" ||
    fail "appstreamcli refuses the description: $validation"
tree_validation="$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1)" ||
    fail "appstreamcli refuses the installed tree: $tree_validation"
if grep -E '^ *[EW]: ' <<<"$validation$tree_validation"; then
    fail "appstreamcli reports errors or warnings"
fi

desktop_report="$(desktop-file-validate "$root/usr/share/applications/pokorina.desktop" 2>&1)" ||
    fail "desktop-file-validate refuses the menu entry: $desktop_report"
[ -z "$desktop_report" ] || fail "desktop-file-validate reports: $desktop_report"

echo "package test passed: $(basename "$package")"
