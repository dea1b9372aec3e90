#!/bin/bash
# What the clock shows at a frozen time, so that two builds can be compared
# pixel for pixel.
#
#   bench/frame_pixels.sh BINARY OUTDIR [DIAMETER] [TYPE]
#   bench/frame_pixels.sh --compare DIR_A DIR_B
#
# The first form runs BINARY four times, the classic look (no compositor) and
# the smooth one (xcompmgr) each at two frozen times, every run on an X server,
# window manager and session bus of its own, and writes what the screen shows
# over the clock's window to OUTDIR/<classic|smooth>-<HHMMSS>.png. It prints a
# line per picture: its name, the window's geometry and the md5 of its pixels.
# DIAMETER defaults to 200, TYPE (vrgAnalogDigital) to 2.
#
# The second form counts the differing pixels of the pictures of the same name
# in both folders and exits 1 when any differ.
set -euo pipefail

times=("2027-01-02 10:08:37" "2027-01-02 23:59:58")

usage() {
    echo "usage: $0 BINARY OUTDIR [DIAMETER] [TYPE]" >&2
    echo "       $0 --compare DIR_A DIR_B" >&2
    exit 2
}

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

if [ "${1:-}" = --compare ]; then
    [ $# -eq 3 ] || usage
    compare_folders "$2" "$3"
    exit
fi
if [ $# -lt 2 ] || [ $# -gt 4 ]; then usage; fi
binary=$(realpath "$1") outdir=$2 diameter=${3:-200} type=${4:-2}
[ -x "$binary" ] || { echo "$binary is not an executable" >&2; exit 2; }

faketime_libs=(/usr/lib/*/faketime/libfaketime.so.1)
faketime_lib=${faketime_libs[0]}
[ -e "$faketime_lib" ] || { echo "libfaketime is missing: apt-get install faketime" >&2; exit 2; }
for tool in Xvfb openbox xcompmgr dbus-daemon xdotool xwininfo xprop import convert python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

mkdir -p "$outdir"
work=$(mktemp -d /tmp/vh-frame-pixels.XXXXXX)
pids=()
stop_started() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}
trap 'stop_started; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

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
# its number once it accepts clients), session bus and openbox.
start_session() {
    local run=$1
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

# capture LOOK TIME: one run of the clock, its picture written to OUTDIR.
capture() {
    local look=$1 time=$2 run name clock window geometry x y width height
    run=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$run/app" "$run/config" "$run/cache" "$run/data"
    export XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" XDG_DATA_HOME="$run/data"
    start_session "$run"
    if [ "$look" = smooth ]; then
        xcompmgr >"$run/xcompmgr.log" 2>&1 &
        pids+=($!)
        poll 30 selection_owned _NET_WM_CM_S0 || { cat "$run/xcompmgr.log" >&2; return 1; }
    fi
    cp "$binary" "$run/app/velto-horix"
    printf '[GENERAL]\r\nvrgAnalogDigital=%s\r\nvedtRadius=%s\r\nvcbxSmoothEdges=1\r\n' \
        "$type" "$diameter" >"$run/app/Settings.INI"
    # A time without '@' stops libfaketime's wall clock there ('@' would start
    # it running); the monotonic clock runs on, or Qt's timers would never
    # come due.
    TZ=UTC LD_PRELOAD="$faketime_lib" FAKETIME="$time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY='' \
        "$run/app/velto-horix" >"$run/clock.log" 2>&1 &
    clock=$!
    pids+=("$clock")
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$clock" | sed -n 1p) ||
        { cat "$run/clock.log" >&2; return 1; }
    sleep 3
    geometry=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$geometry")
    width=$(awk '/Width:/ { print $2 }' <<<"$geometry")
    height=$(awk '/Height:/ { print $2 }' <<<"$geometry")
    # From the root: with a compositor that is what the user sees.
    import -window root "$run/root.png"
    name="$look-$(date -u -d "$time UTC" +%H%M%S)"
    convert "$run/root.png" -crop "${width}x${height}+$x+$y" +repage -strip "$outdir/$name.png"
    echo "$name ${width}x${height}+$x+$y $(convert "$outdir/$name.png" rgba:- | md5sum | cut -d ' ' -f 1)"
    stop_started
}

for time in "${times[@]}"; do
    capture classic "$time"
    capture smooth "$time"
done
