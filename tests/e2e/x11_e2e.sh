#!/bin/bash
# x11_e2e.sh VELTO_HORIX CLICKPROBE FIRST_START_INI
#
# Runs the clock on a private Xvfb with openbox, a trayer tray and a private
# session bus, drives it with xdotool and checks from outside what a user
# would see. Prints "PASS name" or "FAIL name: why" for each check and exits
# non-zero when any failed.

set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 VELTO_HORIX CLICKPROBE FIRST_START_INI" >&2
    exit 2
fi
clock_bin=$1
probe_bin=$2
first_start=$3

session_tools="trayer xdotool xwininfo xrandr xcompmgr hsetroot import"
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"
# shellcheck source=clock_checks.sh
. "$(dirname "$0")/clock_checks.sh"

tray_panel=""
find_tray_panel() { tray_panel=$(xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | head -n1); [ -n "$tray_panel" ]; }
# A tray host that shows no panel is started once more before giving up: on a
# loaded machine its first window has been seen not to appear.
for attempt in 1 2; do
    trayer --edge top --align right --widthtype pixel --width 60 --height 24 \
        >"$work/trayer.log" 2>&1 &
    trayer_pid=$!
    pids+=("$trayer_pid")
    poll 15 find_tray_panel && break
    kill "$trayer_pid" 2>/dev/null
    wait "$trayer_pid" 2>/dev/null
done
if [ -z "$tray_panel" ]; then
    echo "FAIL setup: trayer shows no panel"
    cat "$work/trayer.log"
    exit 1
fi

# The program's window embedded in the tray panel. Sets TRAY_X, TRAY_Y (its centre).
find_tray_icon() {
    local w px py pw ph
    wininfo "$tray_panel" || return 1
    px=$WX py=$WY pw=$WW ph=$WH
    for w in $(app_windows); do
        if wininfo "$w" && ((WX >= px && WY >= py && WX + WW <= px + pw && WY + WH <= py + ph)); then
            TRAY_X=$((WX + WW / 2)) TRAY_Y=$((WY + WH / 2))
            return 0
        fi
    done
    return 1
}

# --- Start ----------------------------------------------------------------------

cp "$clock_bin" "$work/app/velto-horix"
"$work/app/velto-horix" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
poll 30 find_clock

# --- Checks ----------------------------------------------------------------------

# The first start writes every key with its default, in the order the load
# reads them, and centres the clock on the screen: the file written by hand
# for a 1920x1080 screen, with this screen's centred place.
settings_written() {
    local expected actual
    [ -f "$work/app/Settings.INI" ] || { why="no Settings.INI beside the program"; return 1; }
    expected=$(sed 's/^vLeft=.*/vLeft=540/; s/^vTop=.*/vTop=300/' "$first_start")
    actual=$(cat "$work/app/Settings.INI")
    if [ "$actual" != "$expected" ]; then
        why="the first start wrote another file:
$(diff <(echo "$expected") <(echo "$actual"))"
        return 1
    fi
    need_clock || return 1
    [ "$CX,$CY" = 540,300 ] || { why="the clock stands at $CX,$CY, not 540,300"; return 1; }
}
check settings_written settings_written
check no_taskbar_entry clock_state _NET_WM_STATE_SKIP_TASKBAR
# The default settings keep the clock above all windows.
check stays_on_top clock_state _NET_WM_STATE_ABOVE
check click_through click_through
check drag_moves drag_moves
check popup_menu popup_menu

# The tray icon hides the clock and shows it again where it stood.
tray_toggle() {
    need_clock || return 1
    local x=$CX y=$CY
    poll 10 find_tray_icon || { why="no icon of the program in the tray"; return 1; }
    xdotool mousemove --sync "$TRAY_X" "$TRAY_Y" click 1
    poll 10 clock_hidden || { why="the first click on the tray icon did not hide the clock"; return 1; }
    # Apart by more than the double-click interval, so this is a second click.
    sleep 0.6
    xdotool click 1
    poll 10 find_clock || { why="the second click on the tray icon did not show the clock"; return 1; }
    [ "$CX,$CY" = "$x,$y" ] || { why="the clock came back at $CX,$CY, not $x,$y"; return 1; }
}
check tray_toggle tray_toggle

# The settings window, open or not.
settings_window() { xdotool search --all --onlyvisible --pid "$app_pid" --name 'Horix Settings' 2>/dev/null | head -n1; }
settings_open() { [ -n "$(settings_window)" ]; }
settings_closed() { ! settings_open; }

# A compositing manager, started and stopped by PID.
compositor_pid=""
start_compositor() {
    xcompmgr >"$work/xcompmgr.log" 2>&1 &
    compositor_pid=$!
    pids+=("$compositor_pid")
}
stop_compositor() {
    kill "$compositor_pid" 2>/dev/null
    wait "$compositor_pid" 2>/dev/null
    return 0
}

# "&Lock in Place" from the clock's menu: every click over the clock goes to
# the window below, a double click opens no settings, a drag moves nothing, a
# right click opens no menu; so while a compositor comes and goes, which makes
# the native window anew. The tray's menu unlocks it, and the face takes
# clicks again. The file keeps the choice each time.
menu_on_clock() {
    xdotool mousemove --sync "$1" "$2" click 3
    poll 10 find_menu "$1" "$2" || { why="no popup menu after a right click"; return 1; }
    # The menu takes the keyboard just after it is mapped.
    sleep 0.2
    xdotool key "$3"
}
locked_clicks_pass() {
    local log=$1 x=$2 y=$3 n
    n=$(grep -c '^press' "$log")
    face_press_gap
    xdotool mousemove --sync "$FX" "$FY" click 1
    poll 10 probe_presses "$log" $((n + 1)) || { why="a click on the locked face did not reach the window below"; return 1; }
    face_press_gap
    xdotool mousemove --sync $((FX - 40)) $((FY + 40)) click --repeat 2 --delay 80 1
    poll 10 probe_presses "$log" $((n + 3)) || { why="a double click on the locked face did not reach the window below"; return 1; }
    sleep 0.5
    settings_closed || { why="a double click on the locked face opened the settings"; return 1; }
    xdotool mousemove --sync $((FX + 30)) $((FY + 30)) click 3
    poll 10 probe_presses "$log" $((n + 4)) || { why="a right click on the locked face did not reach the window below"; return 1; }
    sleep 0.3
    no_menu $((FX + 30)) $((FY + 30)) || { why="a right click on the locked face opened the menu"; return 1; }
    xdotool mousemove --sync "$FX" "$FY" mousedown 1 mousemove --sync $((FX + 60)) $((FY + 30)) \
        mousemove --sync $((FX + 120)) $((FY + 60)) mouseup 1
    sleep 0.3
    clock_at "$x" "$y" || { why="a drag moved the locked clock to $CX,$CY"; return 1; }
}
# The menu from the tray icon, which opens wherever it fits on the screen:
# the program's viewable override-redirect window as tall as its items.
find_tray_menu() {
    local w
    for w in $(app_windows); do
        wininfo "$w" && [ "$WOR" = yes ] && ((WH > 100)) && return 0
    done
    return 1
}
# No box of the program is open: no managed window of it but the clock and
# its tray icon.
no_note() {
    local w
    for w in $(app_windows); do
        [ "$w" = "$CLOCK" ] && continue
        wininfo "$w" && [ "$WOR" = no ] && ((WW > 100)) && return 1
    done
    return 0
}
lock_stored() { [ "$(ini_value vcbxLocked)" = "$1" ]; }
lock_in_place() {
    need_clock || return 1
    local x=$CX y=$CY probe="" log=$work/probeL.log
    : >"$log"
    "$probe_bin" $((CX - 20)) $((CY - 20)) 240 240 "$log" 2>"$work/probe.err" &
    pids+=($!)
    poll 10 find_probe_at $((CX - 20)) $((CY - 20)) || { why="the probe window did not appear"; return 1; }
    menu_on_clock $((FX - 20)) $((FY + 20)) l || return 1
    poll 5 lock_stored 1 || { why="the file holds vcbxLocked=$(ini_value vcbxLocked)"; return 1; }
    # The tray unlocks it: nothing to tell.
    sleep 0.5
    no_note || { why="locking beside a tray told the user something"; return 1; }
    locked_clicks_pass "$log" "$x" "$y" || return 1
    start_compositor
    sleep 1.5
    need_clock || return 1
    locked_clicks_pass "$log" "$x" "$y" || { why="with a compositor: $why"; return 1; }
    stop_compositor
    sleep 1.5
    need_clock || return 1
    locked_clicks_pass "$log" "$x" "$y" || { why="the compositor gone: $why"; return 1; }

    poll 10 find_tray_icon || { why="no icon of the program in the tray"; return 1; }
    xdotool mousemove --sync "$TRAY_X" "$TRAY_Y" click 3
    poll 10 find_tray_menu || { why="no menu from the tray icon"; return 1; }
    sleep 0.2
    xdotool key l
    poll 5 lock_stored 0 || { why="unlocked, the file holds vcbxLocked=$(ini_value vcbxLocked)"; return 1; }
    need_clock || return 1
    clicks_pass_beside_face "$log" $((CX + 2)) $((CY + 2)) "$FX" $((FY + 30)) "the unlocked face"
}
check lock_in_place lock_in_place

check second_start second_start
# Other names of the one display: its screen, its socket's protocol.
check second_start_naming_the_screen second_start "$DISPLAY.0"
check second_start_naming_unix second_start "unix$DISPLAY"

# A double click opens the settings, Return saves them: the autostart entry is
# written for the program where it lies, and the clock comes back where it
# stood, since nothing was edited.
save_from_settings() {
    need_clock || return 1
    local x=$CX y=$CY
    face_press_gap
    xdotool mousemove --sync $((FX - 40)) $((FY + 40)) click --repeat 2 --delay 80 1
    poll 10 settings_open || { why="a double click on the face opened no settings window"; return 1; }
    clock_hidden || { why="the clock stays shown beside the settings window"; return 1; }
    xdotool windowactivate --sync "$(settings_window)" 2>/dev/null
    xdotool key Return
    poll 10 settings_closed || { why="Return did not save and close the settings"; return 1; }
    poll 10 clock_at "$x" "$y" ||
        { why="the clock did not come back at $x,$y (at $CX,$CY)"; return 1; }
    local entry=$XDG_CONFIG_HOME/autostart/velto-horix.desktop
    [ -f "$entry" ] || { why="no autostart entry at $entry"; return 1; }
    grep -qF "Exec=\"$work/app/velto-horix\" /autostart" "$entry" ||
        { why="the entry does not start this program: $(grep Exec "$entry")"; return 1; }
    if command -v desktop-file-validate >/dev/null; then
        local verdict
        verdict=$(desktop-file-validate "$entry" 2>&1) || { why="$verdict"; return 1; }
    fi
}
check save_from_settings save_from_settings

check exit_keeps_position exit_keeps_position

# A fresh analog clock at 100,100; the settings opened for the first time,
# another clock type chosen, then Cancel: the clock, laid out anew while
# hidden, comes back where it stood, and that place is what the file keeps
# (not where the window system reported the window while it was mapped).
cancel_keeps_place() {
    # On a desktop without a tray host, where the race with the window
    # manager over the mapped window's place shows most.
    kill "$trayer_pid" 2>/dev/null
    wait "$trayer_pid" 2>/dev/null
    mkdir -p "$work/app0"
    cp "$clock_bin" "$work/app0/velto-horix"
    printf '[GENERAL]\nvrgAnalogDigital=0\nvLeft=100\nvTop=100\n' >"$work/app0/Settings.INI"
    "$work/app0/velto-horix" >"$work/app0.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    cancel_from_settings
    local status=$?
    # Only one clock runs at a time: this one makes way for the next check's.
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    return $status
}
cancel_from_settings() {
    poll 30 find_clock || { why="the clock is not shown"; return 1; }
    clock_at 100 100 || { why="the clock starts at $CX,$CY, not 100,100"; return 1; }
    face_press_gap
    xdotool mousemove --sync $((FX - 40)) $((FY + 40)) click --repeat 2 --delay 80 1
    poll 10 settings_open || { why="a double click on the face opened no settings window"; return 1; }
    wininfo "$(settings_window)" || { why="the settings window is gone"; return 1; }
    # "Analog & Digital", the last item of the clock type group on the general page.
    xdotool mousemove --sync $((WX + 45)) $((WY + 121)) click 1
    sleep 1.5
    xdotool key Escape
    poll 10 settings_closed || { why="Escape did not close the settings"; return 1; }
    poll 10 clock_at 100 100 || { why="the clock came back at $CX,$CY, not 100,100"; return 1; }
    ((CH > 200)) || { why="the clock is ${CW}x$CH, without the digital panel chosen"; return 1; }
    local stored
    stored=$(sed -n 's/^v\(Left\|Top\)=//p' "$work/app0/Settings.INI" | tr '\n' ,)
    [ "$stored" = 100,100, ] || { why="stored vLeft,vTop $stored, the clock stands at 100,100"; return 1; }
}
check cancel_keeps_place cancel_keeps_place

# On a screen of twice the pixel density the clock is drawn at the device
# resolution and its shape follows the device pixels: the face, 400 device
# pixels across, takes clicks near its rim, the window's corners let them through.
scaled_shape() {
    mkdir -p "$work/app2x"
    cp "$clock_bin" "$work/app2x/velto-horix"
    printf '[GENERAL]\nvrgAnalogDigital=0\nvLeft=100\nvTop=100\n' >"$work/app2x/Settings.INI"
    QT_SCALE_FACTOR=2 "$work/app2x/velto-horix" >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    poll 30 find_clock || { why="the scaled clock is not shown"; return 1; }
    [ "$CX,$CY,$CW,$CH" = 200,200,400,400 ] ||
        { why="the window is ${CW}x$CH at $CX,$CY, not 400x400 at 200,200"; return 1; }
    local probe=""
    : >"$work/probe2x.log"
    "$probe_bin" $((CX - 20)) $((CY - 20)) 440 440 "$work/probe2x.log" 2>"$work/probe.err" &
    pids+=($!)
    # The probe of the first clock is still open elsewhere; this one stands here.
    poll 10 find_probe_at $((CX - 20)) $((CY - 20)) || { why="the probe window did not appear"; return 1; }

    # Inside the disc by 10 device pixels at 45 degrees, beyond where a face
    # shaped at the logical size would reach.
    clicks_pass_beside_face "$work/probe2x.log" $((CX + 3)) $((CY + 3)) \
        $((CX + 200 + 134)) $((CY + 200 + 134)) "the face near its rim"
}
check scaled_shape scaled_shape

# --- Clocks of their own ------------------------------------------------------

# start_clock DIR INI: a clock of its own in DIR, with INI as its settings file.
start_clock() {
    if app_running; then
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
    fi
    mkdir -p "$1"
    cp "$clock_bin" "$1/velto-horix"
    printf '%b' "$2" >"$1/Settings.INI"
    "$1/velto-horix" >"$1.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    poll 30 find_clock
}
# place_after WHAT X Y DIR: after WHAT the clock stands at X,Y, and DIR's
# file still holds the place the user chose.
place_after() {
    poll 10 clock_at "$2" "$3" || { why="after $1 the clock stands at $CX,$CY, not $2,$3"; return 1; }
    [ "$(stored_place "$4")" = "$chosen," ] ||
        { why="after $1 the file holds $(stored_place "$4") for the place $chosen"; return 1; }
}

# --- A compositing desktop -----------------------------------------------------

# pixels X Y W H: the screen's pixels in that box, one "x,y r g b" a line, as
# the compositor shows them.
pixels() {
    import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2 \3 \4 \5/p'
}
# The face's rim at 45 degrees, down and right of the centre of a 200-pixel
# face at CX,CY: the rim colour is (138,217,255), the desktop (0,192,0), and
# inside the face red stays at 138 or more; a red between 0 and 138 is the
# rim blended with the desktop.
blended_rim() { pixels $((CX + 164)) $((CY + 164)) 12 12 | awk '$2 > 0 && $2 < 138 { n++ } END { exit !(n > 0) }'; }
hard_rim() { ! blended_rim; }
# The window's corner shows the desktop, not black.
corner_shows_desktop() { [ "$(pixels $((CX + 3)) $((CY + 3)) 1 1 | cut -d' ' -f2-)" = "0 192 0" ]; }
# With a compositor the face's edge blends with the desktop and its corners
# stay click-through; the compositor stopped, the clock takes the one-bit
# shape (no black box); started again, smooth again. No restart.
smooth_edges() {
    hsetroot -solid '#00c000' >/dev/null 2>&1
    start_compositor
    # Clear of the probe windows the checks above left open.
    start_clock "$work/appC" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=900\nvTop=450\n' ||
        { why="the clock is not shown"; return 1; }
    poll 5 blended_rim || { why="with a compositor the face's rim does not blend"; return 1; }
    poll 5 corner_shows_desktop || { why="with a compositor the corner does not show the desktop"; return 1; }
    local probe="" corner_x=$((CX + 3)) corner_y=$((CY + 3))
    : >"$work/probeC.log"
    "$probe_bin" $((CX - 20)) $((CY - 20)) 240 240 "$work/probeC.log" 2>"$work/probe.err" &
    local probe_pid=$!
    pids+=("$probe_pid")
    poll 10 find_probe_at $((CX - 20)) $((CY - 20)) || { why="the probe window did not appear"; return 1; }
    probeC_pressed() { grep -q "^press 1 $corner_x $corner_y\$" "$work/probeC.log" 2>/dev/null; }
    xdotool mousemove --sync "$corner_x" "$corner_y" click 1
    poll 10 probeC_pressed || { why="a click on the transparent corner did not go through"; return 1; }
    kill "$probe_pid"
    wait "$probe_pid" 2>/dev/null

    stop_compositor
    poll 5 hard_rim || { why="without a compositor the rim still blends"; return 1; }
    poll 5 corner_shows_desktop || { why="without a compositor the corner is not the desktop"; return 1; }
    clock_at 900 450 || { why="the clock moved to $CX,$CY"; return 1; }

    start_compositor
    poll 5 blended_rim || { why="the compositor back, the rim does not blend again"; return 1; }
    poll 5 corner_shows_desktop || { why="the compositor back, the corner is not the desktop"; return 1; }
    stop_compositor
}
check smooth_edges smooth_edges

# At half opacity over the green desktop every pixel of the clock is the
# blend: no red above half of 255 (the face is cream, its numbers red), no
# green below half of 192 (its hands are black). Without a compositor the
# clock is opaque.
half_blend() {
    pixels "$CX" "$CY" 200 200 |
        awk '{ if ($2 > red) red = $2; if (green == "" || $3 < green) green = $3 }
             END { exit !(red <= 130 && green >= 94) }'
}
opacity_blends() {
    hsetroot -solid '#00c000' >/dev/null 2>&1
    start_compositor
    start_clock "$work/appO" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=900\nvTop=450\nvedtOpacity=50\n' ||
        { why="the clock is not shown"; return 1; }
    poll 5 half_blend || { why="at half opacity the clock is not blended with the desktop"; return 1; }
    stop_compositor
    poll 5 hard_rim || { why="without a compositor the rim still blends"; return 1; }
    ! half_blend || { why="without a compositor the clock is still see-through"; return 1; }
}
check opacity_blends opacity_blends

# --- Screens that change ------------------------------------------------------

# The screen shrinks under the clock: it is shown wholly on it, as far from the
# right and bottom edges as it was, and goes back when the screen does.
resolution_drop() {
    chosen=1000,500
    start_clock "$work/appR" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=1000\nvTop=500\n' ||
        { why="the clock is not shown"; return 1; }
    clock_at 1000 500 || { why="the clock starts at $CX,$CY, not 1000,500"; return 1; }
    # Xvfb resizes its screen though xrandr reports an error.
    xrandr --fb 1024x700 >/dev/null 2>&1
    place_after "a drop to 1024x700" 744 400 "$work/appR" || return 1
    xrandr --fb 1280x800 >/dev/null 2>&1
    place_after "the return to 1280x800" 1000 500 "$work/appR"
}
check resolution_drop resolution_drop

# Two monitors side by side; the right one, with the clock on it, is unplugged
# and comes back.
monitor_unplugged() {
    chosen=900,300
    xrandr --setmonitor L 640/169x800/211+0+0 screen >/dev/null 2>&1
    xrandr --setmonitor R 640/169x800/211+640+0 none >/dev/null 2>&1
    start_clock "$work/appM" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=900\nvTop=300\n' ||
        { why="the clock is not shown"; return 1; }
    clock_at 900 300 || { why="the clock starts at $CX,$CY, not 900,300"; return 1; }
    xrandr --delmonitor R >/dev/null 2>&1
    place_after "the right monitor went" 260 300 "$work/appM" || return 1
    xrandr --setmonitor R 640/169x800/211+640+0 none >/dev/null 2>&1
    place_after "the right monitor came back" 900 300 "$work/appM"
}
check monitor_unplugged monitor_unplugged

# Monitors of different heights side by side: a stored place below the shorter
# one, inside the box around both, goes onto the nearest monitor at start-up,
# a face in from its bottom, and the file takes it.
l_shape_start() {
    xrandr --delmonitor L >/dev/null 2>&1
    xrandr --delmonitor R >/dev/null 2>&1
    xrandr --setmonitor L 800/212x800/212+0+0 screen >/dev/null 2>&1
    xrandr --setmonitor R 480/127x500/132+800+0 none >/dev/null 2>&1
    chosen=1000,300
    start_clock "$work/appL" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=1000\nvTop=650\n' ||
        { why="the clock is not shown"; return 1; }
    place_after "a start in the gap" 1000 300 "$work/appL"
}
check l_shape_start l_shape_start

# The window manager moved the clock (its frame): Exit stores where the clock
# stands, which it reads back from the X server.
exit_reads_back_the_place() {
    start_clock "$work/appB" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=300\nvTop=200\n' ||
        { why="the clock is not shown"; return 1; }
    clock_at 300 200 || { why="the clock starts at $CX,$CY, not 300,200"; return 1; }
    local frame
    frame=$(xwininfo -id "$CLOCK" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    xdotool windowmove "$frame" 500 400
    poll 5 clock_at 500 400 || { why="the frame moved the clock to $CX,$CY, not 500,400"; return 1; }
    exit_from_menu || return 1
    [ "$(stored_place "$work/appB")" = 500,400, ] ||
        { why="Exit stored $(stored_place "$work/appB") for a clock standing at 500,400"; return 1; }
}
check exit_reads_back_the_place exit_reads_back_the_place

# A start with the clock locked: from the first frame a click on the face goes
# to the window below, though the window manager framed the clock after its
# shape was set.
locked_start() {
    start_clock "$work/appK" '[GENERAL]\nvrgAnalogDigital=0\nvLeft=700\nvTop=300\nvcbxLocked=1\n' ||
        { why="the clock is not shown"; return 1; }
    local probe="" log=$work/probeK.log
    : >"$log"
    "$probe_bin" $((CX - 20)) $((CY - 20)) 240 240 "$log" 2>"$work/probe.err" &
    pids+=($!)
    poll 10 find_probe_at $((CX - 20)) $((CY - 20)) || { why="the probe window did not appear"; return 1; }
    xdotool mousemove --sync "$FX" "$FY" click 1
    poll 10 probe_pressed_at "$log" "$FX" "$FY" ||
        { why="a click on the face of a clock started locked did not reach the window below"; return 1; }
}
check locked_start locked_start

finish "$work/app.log"
