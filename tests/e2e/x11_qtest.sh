#!/bin/bash
# x11_qtest.sh TEST [ARGS...]
#
# Runs a Qt Test executable on the xcb platform, in a private X session with
# openbox and a session bus, and exits with its status. The test may drive
# the pointer with xdotool.

set -u

if [ $# -lt 1 ]; then
    echo "usage: $0 TEST [ARGS...]" >&2
    exit 2
fi

session_tools="xdotool wmctrl"
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"

QT_QPA_PLATFORM=xcb "$@"
