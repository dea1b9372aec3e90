# x11_session.sh: sourced by the end-to-end tests, after they set
# session_tools to the tools they need besides the session's own.
#
# Sets up a private X session: a work folder ($work) whose home and XDG
# folders stand in for the user's, a free Xvfb display (:120 up), a private
# session bus and openbox. Everything started, here or by the test, goes into
# pids and is ended by PID, last first, when the script exits. Also the
# helpers the tests share: poll, and check with its "PASS name" or
# "FAIL name: why" line.

for tool in Xvfb openbox xprop dbus-daemon $session_tools; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL setup: $tool is missing (scripts/deps.sh --test installs it)"
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velto-horix-e2e.XXXXXX")
pids=()      # everything started here, ended in reverse order by PID
app_pid=""

cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    # A test may have made parts of its folder read-only.
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Nothing started here may read or write the user's own files.
mkdir -p "$work/home" "$work/config" "$work/cache" "$work/data" "$work/runtime" "$work/app"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
# Qt on this X server, at one device pixel per pixel, whatever the caller uses.
unset SESSION_MANAGER XDG_SESSION_TYPE WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR \
    QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
poll() {
    local tries=$(($1 * 10))
    shift
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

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

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || {
    echo "FAIL setup: no session bus"
    exit 1
}
pids+=("$(sed -n 2p <<<"$bus")")
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! poll 30 wm_running; then
    echo "FAIL setup: openbox did not start"
    cat "$work/openbox.log"
    exit 1
fi

# --- Reporting ----------------------------------------------------------------

passed=0
failed=0
why=""
check() {
    local name=$1
    shift
    why=""
    if "$@"; then
        echo "PASS $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name: ${why:-no reason given}"
        failed=$((failed + 1))
    fi
}

# finish LOG: the summary line, with LOG when a check failed; the exit status.
finish() {
    if ((failed > 0)) && [ -s "$1" ]; then
        echo "--- program output"
        cat "$1"
    fi
    echo "$passed passed, $failed failed"
    ((failed == 0))
}
