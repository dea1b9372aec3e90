#!/bin/bash
# What the settings window's pages and the about window show at a frozen
# time, so that two builds can be compared pixel for pixel.
#
#   bench/page_pixels.sh BINARY OUTDIR [SETTINGS.INI]
#   bench/page_pixels.sh --compare DIR_A DIR_B
#
# The first form runs BINARY once at 2027-01-02 10:08:37 UTC, on an X server,
# window manager and session bus of its own, with SETTINGS.INI copied as it
# is beside the executable (with none, every setting at its default). A
# double click on the clock opens the settings window; each page is written
# to OUTDIR as it first shows (general.png, analog.png, digital.png, the last
# with its standard font sub-page), then analog-preview.png after "Draw Clock
# Preview" and digital-segments.png with the seven-segment sub-page. The
# window is closed with Escape, which saves nothing, and the about window
# opened from the clock's menu gives about.png. It prints a line per
# picture: its name, the window's geometry and the md5 of its pixels.
#
# A picture is taken once two grabs a moment apart agree and differ from the
# picture before it, so that it shows the new page wholly painted. The
# pointer is out of the windows when they are grabbed, and the pages are
# reached the same way every run, so the focus is the same too.
#
# The second form counts the differing pixels of the pictures of the same name
# in both folders and exits 1 when any differ.
set -euo pipefail
# shellcheck source=bench/pixels_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/pixels_lib.sh"

time="2027-01-02 10:08:37"
# Where on the settings window the controls clicked stand (they keep their
# designed places).
draw_preview_button=(95 377)
segments_tab=(95 130)

usage() {
    echo "usage: $0 BINARY OUTDIR [SETTINGS.INI]" >&2
    echo "       $0 --compare DIR_A DIR_B" >&2
    exit 2
}

if [ "${1:-}" = --compare ]; then
    [ $# -eq 3 ] || usage
    compare_folders "$2" "$3"
    exit
fi
if [ $# -lt 2 ] || [ $# -gt 3 ]; then usage; fi
binary=$(realpath "$1") outdir=$2 settings=
[ -x "$binary" ] || { echo "$binary is not an executable" >&2; exit 2; }
if [ $# -eq 3 ]; then
    settings=$(realpath "$3")
    [ -f "$settings" ] || { echo "$settings is not a file" >&2; exit 2; }
fi
require_session_tools compare

mkdir -p "$outdir"
work=$(mktemp -d /tmp/vh-page-pixels.XXXXXX)
trap 'stop_started; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# shown_window OVERRIDE: the first window of the clock's shown, other than
# the clock window, that is a menu (OVERRIDE yes) or a window the window
# manager placed (no), into shown; fails when there is none.
shown_window() {
    local window
    shown=
    for window in $(xdotool search --onlyvisible --pid "$clock" 2>/dev/null); do
        [ "$window" != "$clock_window" ] || continue
        if xwininfo -id "$window" 2>/dev/null | grep -q "Override Redirect State: $1\$"; then
            shown=$window
            return 0
        fi
    done
    return 1
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

same_pixels() {
    compare -metric AE "$1" "$2" null: >/dev/null 2>&1
}

# capture_settled WINDOW NAME: OUTDIR/NAME.png once the window shows a new
# picture and stays with it.
last_picture=
capture_settled() {
    local window=$1 picture=$outdir/$2.png tries=60
    poll 10 viewable "$window" || { echo "$2: the window is not shown" >&2; return 1; }
    grab_window "$window" "$work/before.png"
    while ((tries-- > 0)); do
        sleep 0.3
        grab_window "$window" "$work/after.png"
        if same_pixels "$work/before.png" "$work/after.png" &&
            { [ -z "$last_picture" ] || ! same_pixels "$work/after.png" "$last_picture"; }; then
            mv "$work/after.png" "$picture"
            last_picture=$picture
            report_picture "$picture"
            return 0
        fi
        mv "$work/after.png" "$work/before.png"
    done
    echo "$2: the window did not settle" >&2
    return 1
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}" mousemove 0 0
}

run=$work/run
mkdir -p "$run/app"
start_session "$run"
cp "$binary" "$run/app/velto-horix"
[ -z "$settings" ] || cp "$settings" "$run/app/Settings.INI"
start_clock "$run/app/velto-horix" "$time" "$run/clock.log"
clock_window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$clock" | sed -n 1p) ||
    { cat "$run/clock.log" >&2; exit 1; }
sleep 1
window_geometry "$clock_window"
# A quarter down the middle is on the face, or on the panel of a digital
# clock alone: a double click there opens the settings.
on_clock=($((width / 2)) $((height / 4)))
xdotool mousemove --window "$clock_window" "${on_clock[@]}" click --repeat 2 --delay 80 1 mousemove 0 0
poll 30 shown_window no || { cat "$run/clock.log" >&2; exit 1; }
settings_window=$shown
capture_settled "$settings_window" general
xdotool key ctrl+Tab
capture_settled "$settings_window" analog
click_at "$settings_window" "${draw_preview_button[@]}"
capture_settled "$settings_window" analog-preview
xdotool key ctrl+Tab
capture_settled "$settings_window" digital
click_at "$settings_window" "${segments_tab[@]}"
capture_settled "$settings_window" digital-segments

xdotool key Escape
poll 30 viewable "$clock_window" || { echo "the clock did not come back" >&2; exit 1; }
sleep 1
click_at "$clock_window" "${on_clock[@]}" 3
poll 10 shown_window yes || { echo "no menu" >&2; exit 1; }
# From the bottom of the menu: "E&xit", then "About Us".
xdotool key Up Up Return
poll 30 shown_window no || { echo "no about window" >&2; exit 1; }
capture_settled "$shown" about
