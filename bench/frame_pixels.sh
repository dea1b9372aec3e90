#!/bin/bash
# What the clock shows at a frozen time, so that two builds can be compared
# pixel for pixel.
#
#   bench/frame_pixels.sh [--settings FILE] BINARY OUTDIR [DIAMETER] [TYPE]
#   bench/frame_pixels.sh --compare DIR_A DIR_B
#
# The first form runs BINARY four times, the classic look (no compositor) and
# the smooth one (xcompmgr) each at two frozen times, every run on an X server,
# window manager and session bus of its own, and writes what the screen shows
# over the clock's window to OUTDIR/<classic|smooth>-<HHMMSS>.png. It prints a
# line per picture: its name, the window's geometry and the md5 of its pixels.
# The clock runs with smooth edges, DIAMETER (200) and TYPE (vrgAnalogDigital,
# 2) and every other setting at its default; or, with --settings, with FILE
# copied as it is beside the executable as its Settings.INI, and then DIAMETER
# and TYPE are those of the file and not given.
#
# The second form counts the differing pixels of the pictures of the same name
# in both folders and exits 1 when any differ.
set -euo pipefail
# shellcheck source=bench/pixels_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/pixels_lib.sh"

times=("2027-01-02 10:08:37" "2027-01-02 23:59:58")

usage() {
    echo "usage: $0 [--settings FILE] BINARY OUTDIR [DIAMETER] [TYPE]" >&2
    echo "       $0 --compare DIR_A DIR_B" >&2
    exit 2
}

if [ "${1:-}" = --compare ]; then
    [ $# -eq 3 ] || usage
    compare_folders "$2" "$3"
    exit
fi
settings=
if [ "${1:-}" = --settings ]; then
    [ $# -eq 4 ] || usage
    settings=$(realpath "$2")
    [ -f "$settings" ] || { echo "$settings is not a file" >&2; exit 2; }
    shift 2
fi
if [ $# -lt 2 ] || [ $# -gt 4 ]; then usage; fi
binary=$(realpath "$1") outdir=$2 diameter=${3:-200} type=${4:-2}
[ -x "$binary" ] || { echo "$binary is not an executable" >&2; exit 2; }
require_session_tools xcompmgr xprop

mkdir -p "$outdir"
work=$(mktemp -d /tmp/vh-frame-pixels.XXXXXX)
trap 'stop_started; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# capture LOOK TIME: one run of the clock, its picture written to OUTDIR.
capture() {
    local look=$1 time=$2 run window
    run=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$run/app"
    start_session "$run"
    if [ "$look" = smooth ]; then
        xcompmgr >"$run/xcompmgr.log" 2>&1 &
        pids+=($!)
        poll 30 selection_owned _NET_WM_CM_S0 || { cat "$run/xcompmgr.log" >&2; return 1; }
    fi
    cp "$binary" "$run/app/velto-horix"
    if [ -n "$settings" ]; then
        cp "$settings" "$run/app/Settings.INI"
    else
        printf '[GENERAL]\r\nvrgAnalogDigital=%s\r\nvedtRadius=%s\r\nvcbxSmoothEdges=1\r\n' \
            "$type" "$diameter" >"$run/app/Settings.INI"
    fi
    start_clock "$run/app/velto-horix" "$time" "$run/clock.log"
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$clock" | sed -n 1p) ||
        { cat "$run/clock.log" >&2; return 1; }
    sleep 3
    capture_window "$window" "$outdir/$look-$(date -u -d "$time UTC" +%H%M%S).png"
    stop_started
}

for time in "${times[@]}"; do
    capture classic "$time"
    capture smooth "$time"
done
