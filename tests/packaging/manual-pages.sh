#!/usr/bin/env bash
# The manual pages of both programs: man reads them without a warning, and each tells what its
# program's --help tells: every option and environment variable, every command of
# pokorina-sim, and the same exit statuses, no more and no fewer.
# Usage: manual-pages.sh MAN_DIR POKORINA POKORINA_SIM
set -euo pipefail
man_dir="$1"
game="$2"
sim="$3"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in man col; do
    command -v "$tool" >/dev/null ||
        fail "$tool is not installed (scripts/install-packages --with-test-tools installs it)"
done

# The page as a reader sees it, plain ASCII, one paragraph a line where it fits.
rendered() {
    LC_ALL=C MANWIDTH=400 man -l "$1" 2>/dev/null | col -bx
}

# The lines of one section of a rendered page, its heading left out.
section() {
    awk -v name="$2" '/^[A-Z][A-Z ]*$/ { inside = ($0 == name); next } inside' <<<"$1"
}

check_page() {
    local page="$man_dir/$1" program="$2"
    [ -f "$page" ] || fail "$page is missing"
    local warnings
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man warns about $1: $warnings"

    local text help
    text="$(rendered "$page")"
    help="$("$program" --help)"
    [ -n "$help" ] || fail "$program --help printed nothing"

    local word
    for word in $(grep -oE -- '--[a-z][a-z-]*[a-z]' <<<"$help" | sort -u) \
        $(grep -oE 'POKORINA_[A-Z_]+' <<<"$help" | sort -u); do
        grep -qF -- "$word" <<<"$text" || fail "$1 does not tell $word, which --help tells"
    done

    # The statuses --help names: the numbers of its paragraph that starts "Exit status:".
    local help_statuses page_statuses
    help_statuses="$(awk '/^Exit status:/ { inside = 1 } inside && /^$/ { exit } inside' <<<"$help" |
        grep -oE '(^|[ :,])[0-9]+ ' | grep -oE '[0-9]+' | sort -n | tr '\n' ' ')"
    [ -n "$help_statuses" ] || fail "$program --help names no exit status"
    # The page's: each a tagged paragraph of its EXIT STATUS section.
    page_statuses="$(section "$text" "EXIT STATUS" | grep -oE '^ {7}[0-9]+( |$)' |
        grep -oE '[0-9]+' | sort -n | tr '\n' ' ')"
    [ "$page_statuses" = "$help_statuses" ] ||
        fail "$1 gives the exit statuses '$page_statuses', --help '$help_statuses'"
}

check_page pokorina.6 "$game"
check_page pokorina-sim.6 "$sim"

# Every command of pokorina-sim, as --help lists them, has its paragraph among the page's.
sim_text="$(rendered "$man_dir/pokorina-sim.6")"
# The help is read whole first: awk ends at the list's end, which would cut the write short.
sim_help="$("$sim" --help)"
commands="$(awk '/^Commands:/ { inside = 1; next } inside && /^$/ { exit }
    inside && /^  [a-z]/ { print $1 }' <<<"$sim_help")"
[ -n "$commands" ] || fail "pokorina-sim --help lists no command"
for command in $commands; do
    section "$sim_text" COMMANDS | grep -qE "^ {7}$command( |$)" ||
        fail "pokorina-sim.6 has no paragraph for the command $command"
done

echo "manual pages agree with --help"
