# e2e_session.sh: sourced by the end-to-end tests' sessions, after they set
# session_tools to the tools they need.
#
# Sets up a work folder ($work) whose home and XDG folders stand in for the
# user's. Everything started, here or by the test, goes into pids and is ended
# by PID, last first, when the script exits. Also the helpers the tests share:
# poll, and check with its "PASS name (time)" or "FAIL name: why" line.

for tool in $session_tools; do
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

# A private session bus, so that nothing autolaunches one that outlives the
# test; ended by PID with the rest.
start_session_bus() {
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || {
        echo "FAIL setup: no session bus"
        exit 1
    }
    pids+=("$(sed -n 2p <<<"$bus")")
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
}

# --- Reporting ----------------------------------------------------------------

passed=0
failed=0
why=""
# Milliseconds since the epoch.
now_ms() { echo $((${EPOCHREALTIME//[.,]/} / 1000)); }
check() {
    local name=$1 started
    shift
    why=""
    started=$(now_ms)
    if "$@"; then
        echo "PASS $name ($(($(now_ms) - started)) ms)"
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
