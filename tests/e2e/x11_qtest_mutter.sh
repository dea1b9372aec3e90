#!/bin/bash
# x11_qtest_mutter.sh TEST [ARGS...]
#
# As x11_qtest.sh, with GNOME's mutter as the X11 window manager: it takes
# over from openbox (mutter --x11 --replace) before the test starts.

set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 TEST [ARGS...]" >&2
    exit 2
fi

session_tools="xdotool mutter"
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"

mutter --x11 --replace >"$work/mutter.log" 2>&1 &
pids+=($!)
wm_is_mutter() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{ print $NF }')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi mutter
}
if ! poll 30 wm_is_mutter; then
    echo "FAIL setup: mutter did not take over"
    cat "$work/mutter.log"
    exit 1
fi

VH_WINDOW_MANAGER=mutter QT_QPA_PLATFORM=xcb "$@"
