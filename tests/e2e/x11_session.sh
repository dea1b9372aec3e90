# x11_session.sh: sourced by the end-to-end tests, after they set
# session_tools to the tools they need besides the session's own.
#
# Sets up a private X session (e2e_session.sh): a free Xvfb display (:120 up),
# a private session bus and openbox.

session_tools="Xvfb openbox xprop dbus-daemon $session_tools"
# shellcheck source=e2e_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

# --- X server, session bus, window manager -----------------------------------

# The server writes its display number once it accepts clients; it exits
# instead when another one took the number meanwhile.
xvfb_pid=""
xvfb_settled() { [ -s "$work/displayfd" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
start_xvfb() {
    local n
    for ((n = 120; n < 220; n++)); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        : >"$work/displayfd"
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -displayfd 3 \
            3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if poll 30 xvfb_settled && [ -s "$work/displayfd" ]; then
            pids+=("$xvfb_pid")
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    done
    return 1
}

if ! start_xvfb; then
    echo "FAIL setup: no X server could be started"
    cat "$work/xvfb.log"
    exit 1
fi

start_session_bus

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! poll 30 wm_running; then
    echo "FAIL setup: openbox did not start"
    cat "$work/openbox.log"
    exit 1
fi
