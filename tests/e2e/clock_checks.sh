# clock_checks.sh: sourced by the end-to-end tests that run the clock on an
# X server (Xvfb, or XWayland under a Wayland compositor), after the session.
# Needs xdotool, xwininfo and xprop; the program copied to $work/app, its
# process in app_pid, the click probe in probe_bin.
#
# How the clock looks from outside, and the checks every desktop shares.

# wininfo WINDOW: sets WX WY (the window's own top-left on the screen), WW WH,
# and WOR (override-redirect yes/no); fails when the window is gone.
wininfo() {
    local out
    out=$(xwininfo -id "$1" 2>/dev/null) || return 1
    WX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$out")
    WY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$out")
    WW=$(sed -n 's/^ *Width: *//p' <<<"$out")
    WH=$(sed -n 's/^ *Height: *//p' <<<"$out")
    WOR=$(sed -n 's/^ *Override Redirect State: *//p' <<<"$out")
    [ -n "$WX" ]
}

app_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }

# The clock: the program's viewable managed window named "Velto Horix" of at
# least the face's size (the tray icon has the same name). Sets CLOCK, its
# top-left CX, CY and size CW, CH, and the face's centre FX, FY.
find_clock() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Velto Horix$' 2>/dev/null); do
        if wininfo "$w" && ((WW >= 200 && WH >= 200)) && [ "$WOR" = no ]; then
            # The 200-pixel face stands centred at the top, the digital panel below.
            CLOCK=$w CX=$WX CY=$WY CW=$WW CH=$WH FX=$((WX + (WW - 200) / 2 + 100)) FY=$((WY + 100))
            return 0
        fi
    done
    return 1
}
clock_hidden() { ! find_clock; }

# The popup menu opened by a right click at X Y: a viewable override-redirect
# window of the program with its top-left at the pointer. (Qt gives menus and
# tooltips the same window type; a tooltip opens beside the pointer.)
find_menu() {
    local w
    for w in $(app_windows); do
        if wininfo "$w" && [ "$WOR" = yes ] && [ "$WX,$WY" = "$1,$2" ]; then
            return 0
        fi
    done
    return 1
}
no_menu() { ! find_menu "$@"; }

# Qt turns two left presses on the clock within its double-click interval
# (400 ms) into a double click, which opens the settings; keep them apart.
last_face_press=0
face_press_gap() {
    local now_ms=$((${EPOCHREALTIME//[.,]/} / 1000))
    local wait_ms=$((last_face_press + 600 - now_ms))
    ((wait_ms > 0)) && sleep "0.$(printf '%03d' "$wait_ms")"
    last_face_press=$((${EPOCHREALTIME//[.,]/} / 1000))
}

# The place DIR's settings file holds: "left,top,".
stored_place() { sed -n 's/^v\(Left\|Top\)=//p' "$1/Settings.INI" | tr -d '\r' | tr '\n' ,; }
# Value of KEY in the settings file beside the copied program.
ini_value() { sed -n "s/^$1=\(.*\)\$/\1/p" "$work/app/Settings.INI" | tr -d '\r'; }

app_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }
app_gone() { ! app_running; }
# A window search that meets a window being destroyed (a menu just closed)
# finds nothing, so the clock is looked for more than once.
need_clock() {
    app_running || { why="the clock is not running"; return 1; }
    poll 5 find_clock || { why="the clock window is not shown"; return 1; }
}

# clock_state ATOM: the clock window's _NET_WM_STATE holds ATOM.
clock_state() {
    need_clock || return 1
    local state
    state=$(xprop -id "$CLOCK" _NET_WM_STATE 2>/dev/null)
    grep -q "$1" <<<"$state" || { why="$state"; return 1; }
}

# A probe window under the clock logs the presses it gets. The probe is a
# desktop window, so it stays below the clock.
# probe_pressed_at LOG X Y; probe_presses LOG N
probe_pressed_at() { grep -q "^press 1 $2 $3\$" "$1" 2>/dev/null; }
probe_presses() { [ "$(grep -c '^press' "$1" 2>/dev/null)" -ge "$2" ]; }
find_probe() { probe=$(xdotool search --onlyvisible --name '^clickprobe$' 2>/dev/null | head -n1); [ -n "$probe" ]; }
# The probe window whose top-left is X Y, where others are open too.
find_probe_at() {
    for probe in $(xdotool search --onlyvisible --name '^clickprobe$' 2>/dev/null); do
        wininfo "$probe" && [ "$WX,$WY" = "$1,$2" ] && return 0
    done
    return 1
}
click_through() {
    need_clock || return 1
    local px=$((CX - 20)) py=$((CY - 20)) corner_x=$((CX + 2)) corner_y=$((CY + 2))
    local centre_x=$FX centre_y=$FY probe=""
    : >"$work/probe.log"
    "$probe_bin" "$px" "$py" 240 240 "$work/probe.log" 2>"$work/probe.err" &
    pids+=($!)
    poll 10 find_probe || { why="the probe window did not appear"; return 1; }
    wininfo "$probe"
    if ((WX > corner_x || WY > corner_y || WX + WW <= centre_x || WY + WH <= centre_y)); then
        why="the probe at ${WW}x${WH}+$WX+$WY does not cover the clock"
        return 1
    fi

    clicks_pass_beside_face "$work/probe.log" "$corner_x" "$corner_y" "$centre_x" "$centre_y" "the face"
}

# clicks_pass_beside_face LOG CORNER_X CORNER_Y FACE_X FACE_Y WHERE: a click on
# the key-colour corner reaches the probe logging to LOG; one at the face
# point (WHERE names it) does not.
clicks_pass_beside_face() {
    local log=$1 corner_x=$2 corner_y=$3 face_x=$4 face_y=$5
    xdotool mousemove --sync "$corner_x" "$corner_y" click 1
    poll 10 probe_pressed_at "$log" "$corner_x" "$corner_y" ||
        { why="a click on the clock's key-colour corner did not reach the window below"; return 1; }

    # The press on the face comes first; the probe gets the next corner press
    # only after it, so once that one is logged the face press would be too.
    face_press_gap
    xdotool mousemove --sync "$face_x" "$face_y" click 1
    xdotool mousemove --sync "$corner_x" "$corner_y" click 1
    poll 10 probe_presses "$log" 2 ||
        { why="the second corner click did not reach the window below"; return 1; }
    ! probe_pressed_at "$log" "$face_x" "$face_y" ||
        { why="a click on $6 went through to the window below"; return 1; }
}

# A left drag on the face moves the clock as far as the pointer went, give or
# take the last motion the window manager saw.
dragged_x="" dragged_y=""
clock_at() { find_clock && [ "$CX,$CY" = "$1,$2" ]; }
# The clock has left X Y and stands still.
clock_settled() {
    find_clock && [ "$CX,$CY" != "$1,$2" ] || return 1
    local x=$CX y=$CY
    sleep 0.1
    clock_at "$x" "$y"
}
drag_moves() {
    need_clock || return 1
    local x0=$CX y0=$CY sx=$FX sy=$FY dx=120 dy=60 i
    face_press_gap
    xdotool mousemove --sync "$sx" "$sy" mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
        xdotool mousemove --sync $((sx + dx * i / 12)) $((sy + dy * i / 12))
        sleep 0.02
    done
    xdotool mouseup 1
    poll 10 clock_settled "$x0" "$y0" || { why="the clock did not move (still at $CX,$CY)"; return 1; }
    dragged_x=$CX dragged_y=$CY
    local mx=$((CX - x0)) my=$((CY - y0))
    if ((mx < dx - 3 || mx > dx + 3 || my < dy - 3 || my > dy + 3)); then
        why="dragged by $dx,$dy but the clock moved by $mx,$my"
        # Put it back on the screen so that the later checks can reach it.
        xdotool windowmove "$CLOCK" "$x0" "$y0"
        poll 10 clock_at "$x0" "$y0"
        dragged_x="" dragged_y=""
        return 1
    fi
}

popup_menu() {
    need_clock || return 1
    # Not where the drag left the pointer: "mousemove --sync" to the pointer's
    # own place waits for a motion that never comes.
    local x=$((FX - 20)) y=$((FY + 20))
    no_menu "$x" "$y" || { why="a menu is open before the right click"; return 1; }
    xdotool mousemove --sync "$x" "$y" click 3
    poll 10 find_menu "$x" "$y" || { why="no popup menu window appeared after a right click"; return 1; }
    xdotool key Escape
    poll 10 no_menu "$x" "$y" || { why="Escape did not close the popup menu"; return 1; }
}

# A second start while the clock is hidden shows the running clock where it
# stood and ends, leaving one clock on the screen. With an argument, the
# second start names the display so.
big_clock_windows() {
    local w count=0
    for w in $(xdotool search --all --onlyvisible --name '^Velto Horix$' 2>/dev/null); do
        wininfo "$w" && ((WW >= 200 && WH >= 200)) && count=$((count + 1))
    done
    echo "$count"
}
second_start() {
    need_clock || return 1
    local x=$CX y=$CY second status
    xdotool mousemove --sync "$FX" "$FY" click 3
    poll 10 find_menu "$FX" "$FY" || { why="no popup menu after a right click"; return 1; }
    sleep 0.2
    xdotool key h
    poll 10 clock_hidden || { why="Hide Clock did not hide the clock"; return 1; }
    DISPLAY=${1:-$DISPLAY} "$work/app/velto-horix" >"$work/second.log" 2>&1 &
    second=$!
    pids+=("$second")
    second_gone() { ! kill -0 "$second" 2>/dev/null; }
    poll 10 second_gone || { why="the second start still runs"; return 1; }
    wait "$second"
    status=$?
    [ "$status" = 0 ] || { why="the second start exited with status $status: $(cat "$work/second.log")"; return 1; }
    poll 10 find_clock || { why="the running clock did not come back"; return 1; }
    [ "$CX,$CY" = "$x,$y" ] || { why="the clock came back at $CX,$CY, not $x,$y"; return 1; }
    local clocks
    clocks=$(big_clock_windows)
    [ "$clocks" = 1 ] || { why="$clocks clocks on the screen"; return 1; }
}

# "E&xit" from the clock's menu, and the program ends with status 0.
exit_from_menu() {
    need_clock || return 1
    # Off the centre, where an earlier check may have left the pointer:
    # "mousemove --sync" to the pointer's own place waits for a motion that
    # never comes.
    local mx=$((FX + 20)) my=$((FY - 20)) status
    xdotool mousemove --sync "$mx" "$my" click 3
    poll 10 find_menu "$mx" "$my" || { why="no popup menu after a right click"; return 1; }
    # The menu takes the keyboard just after it is mapped.
    sleep 0.2
    xdotool key x
    poll 10 app_gone || { why="the program still runs after Exit"; return 1; }
    wait "$app_pid"
    status=$?
    [ "$status" = 0 ] || { why="the program exited with status $status"; return 1; }
}

# "E&xit" from the menu ends the program and keeps where the clock stands.
exit_keeps_position() {
    need_clock || return 1
    local x=$CX y=$CY
    exit_from_menu || return 1
    if [ "$(ini_value vLeft),$(ini_value vTop)" != "$x,$y" ]; then
        why="stored vLeft=$(ini_value vLeft) vTop=$(ini_value vTop), the clock stood at $x,$y"
        return 1
    fi
    if [ -n "$dragged_x" ] && [ "$x,$y" != "$dragged_x,$dragged_y" ]; then
        why="the clock stood at $x,$y, not where the drag left it ($dragged_x,$dragged_y)"
        return 1
    fi
}
