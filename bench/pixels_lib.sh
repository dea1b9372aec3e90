# shellcheck shell=bash
# What the pixel scripts share, sourced by each: comparing two folders of
# pictures, and running the clock at a frozen time on an X server, window
# manager and session bus of its own. A grab keeps its scratch file in the
# caller's $work.

# compare_folders DIR_A DIR_B: counts the differing pixels of the pictures of
# the same name in both folders, a line each; returns 1 when any differ.
compare_folders() {
    local a=$1 b=$2 names name size_a size_b differing status=0
    names=$(
        shopt -s nullglob
        for name in "$a"/*.png "$b"/*.png; do basename "$name"; done | sort -u
    )
    [ -n "$names" ] || { echo "no pictures in $a nor in $b" >&2; return 2; }
    while read -r name; do
        [ -e "$a/$name" ] || { echo "$name only in $b"; status=1; continue; }
        [ -e "$b/$name" ] || { echo "$name only in $a"; status=1; continue; }
        size_a=$(identify -format %wx%h "$a/$name" 2>&1) || true
        size_b=$(identify -format %wx%h "$b/$name" 2>&1) || true
        if [ "$size_a" != "$size_b" ]; then
            echo "$name $size_a against $size_b"
            status=1
            continue
        fi
        # compare prints the count on stderr and exits 1 when pixels differ.
        differing=$(compare -metric AE "$a/$name" "$b/$name" null: 2>&1) || status=1
        echo "$name $differing"
    done <<<"$names"
    return "$status"
}

# require_session_tools TOOL...: libfaketime (into faketime_lib) and the tools
# a run needs, or a word on what is missing and exit 2.
require_session_tools() {
    local faketime_libs=(/usr/lib/*/faketime/libfaketime.so.1) tool
    faketime_lib=${faketime_libs[0]}
    [ -e "$faketime_lib" ] || { echo "libfaketime is missing: apt-get install faketime" >&2; exit 2; }
    for tool in Xvfb openbox dbus-daemon xdotool xwininfo import convert python3 "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
    done
}

# The processes a run started, ended last first by stop_started.
pids=()
stop_started() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds, or fails once SECONDS have passed.
poll() {
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}

# Whether a client owns the X selection named $1. openbox takes WM_S0 and
# xcompmgr _NET_WM_CM_S0 once they manage the screen; the clock decides on its
# look by the owner of _NET_WM_CM_S0, so that is what is waited for, rather
# than a window or property that comes a moment before or after it. No X tool
# here prints a selection's owner, hence libX11 through ctypes.
selection_owned() {
    python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, sys.argv[1].encode(), 0)) else 1)
EOF
}

# start_session RUN: a private X server (Xvfb picks a free display and writes
# its number once it accepts clients), session bus and openbox, with the
# configuration folders in RUN.
start_session() {
    local run=$1
    mkdir -p "$run/config" "$run/cache" "$run/data"
    export XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" XDG_DATA_HOME="$run/data"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" >"$run/xvfb.log" 2>&1 &
    pids+=($!)
    poll 30 test -s "$run/display" || { cat "$run/xvfb.log" >&2; return 1; }
    DISPLAY=":$(head -n 1 "$run/display")"
    export DISPLAY
    { read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } \
        < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    pids+=("$bus_pid")
    export DBUS_SESSION_BUS_ADDRESS
    openbox >"$run/openbox.log" 2>&1 &
    pids+=($!)
    poll 30 selection_owned WM_S0 || { cat "$run/openbox.log" >&2; return 1; }
}

# start_clock EXECUTABLE TIME LOG: the clock started at a frozen TIME (UTC);
# its pid is left in clock.
start_clock() {
    # A time without '@' stops libfaketime's wall clock there ('@' would start
    # it running); the monotonic clock runs on, or Qt's timers would never
    # come due.
    TZ=UTC LD_PRELOAD="$faketime_lib" FAKETIME="$2" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' \
        "$1" >"$3" 2>&1 &
    clock=$!
    pids+=("$clock")
}

# window_geometry WINDOW: where the window stands on the screen, into x, y,
# width and height.
window_geometry() {
    local geometry
    geometry=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$geometry")
    width=$(awk '/Width:/ { print $2 }' <<<"$geometry")
    height=$(awk '/Height:/ { print $2 }' <<<"$geometry")
}

# grab_window WINDOW PNG: what the screen shows over the window, from the root
# (with a compositor that is what the user sees).
grab_window() {
    local root
    window_geometry "$1"
    root=$(mktemp "${work:?}/root.XXXXXX.png")
    import -window root "$root"
    convert "$root" -crop "${width}x${height}+$x+$y" +repage -strip "$2"
    rm -f "$root"
}

# capture_window WINDOW PNG: grab_window, and a line with the picture's name,
# the window's geometry and the md5 of its pixels.
capture_window() {
    grab_window "$1" "$2"
    report_picture "$2"
}

report_picture() {
    echo "$(basename "$1" .png) ${width}x${height}+$x+$y $(pixels_md5 "$1")"
}

pixels_md5() {
    convert "$1" rgba:- | md5sum | cut -d ' ' -f 1
}
