#!/bin/bash
# start_e2e.sh VELTO_HORIX
#
# Starts the clock where it has nothing to show on: it tells the user why in
# one line and exits with status 1, never with an abort.

set -u
if [ $# -ne 1 ]; then
    echo "usage: $0 VELTO_HORIX" >&2
    exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/velto-horix-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$1" "$work/app/velto-horix"

failed=0
# fails_with NAME PATTERN ENV...: the clock started with only ENV set exits
# with 1 and says one line matching PATTERN.
fails_with() {
    local name=$1 pattern=$2 status lines
    shift 2
    env -i HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$work/app/velto-horix" >"$work/out" 2>"$work/err"
    status=$?
    lines=$(grep -c '^velto-horix: ' "$work/err")
    if [ "$status" = 1 ] && [ "$lines" = 1 ] && grep -q "^velto-horix: $pattern" "$work/err"; then
        echo "PASS $name"
    else
        echo "FAIL $name: status $status, said:"
        cat "$work/err"
        failed=1
    fi
}

fails_with no_display "no display to show the clock on"
fails_with x11_display_unreachable "cannot start on the X display :9876" DISPLAY=:9876
fails_with wayland_display_unreachable "cannot start on the Wayland display vh-nowhere" \
    WAYLAND_DISPLAY=vh-nowhere
exit $failed
