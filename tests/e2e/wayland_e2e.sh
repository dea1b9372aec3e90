#!/bin/bash
# wayland_e2e.sh VELTO_HORIX CLICKPROBE
#
# Runs the clock under GNOME's compositor, mutter, headless: through XWayland
# as it starts in a Wayland session, and on Qt's Wayland platform. Drives the
# X windows with xdotool and the Wayland ones through mutter's remote-desktop
# interface, and prints "PASS name (time)" or "FAIL name: why" for each check.

set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 VELTO_HORIX CLICKPROBE" >&2
    exit 2
fi
clock_bin=$1
probe_bin=$2

session_tools="mutter Xwayland dbus-daemon xdpyinfo xdotool xwininfo xprop /usr/bin/python3"
# shellcheck source=e2e_session.sh
. "$(dirname "$0")/e2e_session.sh"
# shellcheck source=clock_checks.sh
. "$(dirname "$0")/clock_checks.sh"
input_driver="$(dirname "$0")/mutter_input.py"

if ! /usr/bin/python3 -c 'import dbus' 2>/dev/null; then
    echo "FAIL setup: python3's dbus module is missing (scripts/deps.sh --test installs python3-dbus)"
    exit 1
fi

# --- The compositor ---------------------------------------------------------------

start_session_bus

# mutter starts its child once XWayland runs: the child tells the session's
# variables, and stays (its process, then "sleep") for as long as the session.
export WAYLAND_DISPLAY=velto-horix-e2e-$$
started=$(now_ms)
mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display="$WAYLAND_DISPLAY" \
    -- sh -c "echo \$\$ >'$work/session.pid'; env >'$work/session.env'; exec sleep 100000" \
    >"$work/mutter.log" 2>&1 &
pids+=($!)
session_told() { [ -s "$work/session.env" ] && [ -s "$work/session.pid" ]; }
if ! poll 30 session_told; then
    echo "FAIL setup: mutter started no session"
    cat "$work/mutter.log"
    exit 1
fi
pids+=("$(cat "$work/session.pid")")
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/session.env")
XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$work/session.env")
export DISPLAY XAUTHORITY
if ! poll 30 xdpyinfo >/dev/null 2>&1; then
    echo "FAIL setup: XWayland does not answer on $DISPLAY"
    cat "$work/mutter.log"
    exit 1
fi
echo "mutter and XWayland ready in $(($(now_ms) - started)) ms"

# Leaks of Mesa's EGL, which Qt's Wayland platform sets up, come from its
# driver, unloaded by the exit: under AddressSanitizer only a full unwinding
# of their stacks reaches a library the leak suppressions name. Nothing to
# other builds.
wayland_env=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0")

# --- Through XWayland ---------------------------------------------------------------

place='[GENERAL]\nvrgAnalogDigital=0\nvLeft=300\nvTop=200\n'
cp "$clock_bin" "$work/app/velto-horix"
printf '%b' "$place" >"$work/app/Settings.INI"
"$work/app/velto-horix" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
poll 30 find_clock

stored_place_shown() {
    need_clock || return 1
    [ "$CX,$CY" = 300,200 ] || { why="the clock stands at $CX,$CY, not 300,200"; return 1; }
}
check stored_place stored_place_shown
check no_taskbar_entry clock_state _NET_WM_STATE_SKIP_TASKBAR
check click_through click_through
check drag_moves drag_moves
check popup_menu popup_menu
check second_start second_start

# A start in the same session without XWayland (no DISPLAY), which starts on
# Wayland itself, while the clock runs through XWayland: it brings that one
# to the front and ends.
wayland_second_start() {
    need_clock || return 1
    local second status
    env -u DISPLAY "${wayland_env[@]}" "$work/app/velto-horix" >"$work/second-wl.log" 2>&1 &
    second=$!
    pids+=("$second")
    second_gone() { ! kill -0 "$second" 2>/dev/null; }
    poll 10 second_gone || { why="a second clock runs on Wayland beside the first"; return 1; }
    wait "$second"
    status=$?
    [ "$status" = 0 ] || { why="the second start exited with $status: $(cat "$work/second-wl.log")"; return 1; }
    need_clock
}
check wayland_second_start wayland_second_start
check exit_keeps_position exit_keeps_position

# --- On Wayland itself ----------------------------------------------------------------

# The protocol the clock speaks, from Wayland's own debugging output.
wl_log=$work/appW/wayland.log
wl_lines() { wc -l <"$wl_log"; }
# wl_said FROM PATTERN: a line past line FROM matches PATTERN.
wl_said() { tail -n +"$1" "$wl_log" | grep -qE "$2"; }

mkdir -p "$work/appW"
cp "$clock_bin" "$work/appW/velto-horix"
printf '%b' "$place" >"$work/appW/Settings.INI"
env "${wayland_env[@]}" WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/appW/velto-horix" \
    >"$wl_log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

# The window is drawn with an alpha channel and no part of it is declared
# opaque, so the key colour shows what lies below; the pointer goes through
# where nothing is drawn.
translucent_window() {
    poll 20 wl_said 1 'xdg_toplevel@[0-9]+\.configure' || { why="no window after 20 s"; return 1; }
    app_running || { why="the clock ended: $(grep -v '^\[' "$wl_log")"; return 1; }
    # The first commit comes before the compositor's configure, with no buffer;
    # the drawn frame follows it, later under the sanitizers.
    poll 10 wl_said 1 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+, [0-9]+, 0\)' ||
        { why="no buffer with an alpha channel (ARGB8888)"; return 1; }
    poll 5 wl_said 1 'wl_surface@[0-9]+\.attach\(wl_buffer' || { why="the window shows nothing"; return 1; }
    ! wl_said 1 'set_opaque_region\(wl_region' || { why="the window declares a region opaque"; return 1; }
    poll 5 wl_said 1 'set_input_region\(wl_region' || { why="the window takes the pointer everywhere"; return 1; }
}
check wayland_translucent translucent_window

# The compositor put the window where it chose. The pointer goes over the
# screen until it enters the clock's face, which tells where the window is.
input_pid=""
start_input() {
    coproc INPUT { /usr/bin/python3 "$input_driver" 2>"$work/input.err"; }
    input_pid=$INPUT_PID
    pids+=("$input_pid")
    local answer
    read -r -t 10 -u "${INPUT[0]}" answer && [ "$answer" = ok ]
}
# input COMMAND...: one command to the pointer, waited for.
input() {
    local answer
    echo "$*" >&"${INPUT[1]}"
    read -r -t 10 -u "${INPUT[0]}" answer && [ "$answer" = ok ]
}
OX="" OY=""
find_wayland_clock() {
    local x y from entered
    for ((y = 40; y < 800; y += 80)); do
        for ((x = 40; x < 1280; x += 80)); do
            from=$(wl_lines)
            input moveto "$x" "$y" || return 1
            sleep 0.05
            entered=$(tail -n +"$from" "$wl_log" | grep -m1 -oE 'wl_pointer@[0-9]+\.enter\([0-9]+, wl_surface@[0-9]+, [0-9.]+, [0-9.]+\)')
            if [ -n "$entered" ]; then
                entered=${entered##*, wl_surface@}
                entered=$(tr -d ')' <<<"$entered")
                local ex ey
                ex=$(cut -d, -f2 <<<"$entered") ey=$(cut -d, -f3 <<<"$entered")
                OX=$((x - ${ex%.*})) OY=$((y - ${ey%.*}))
                return 0
            fi
        done
    done
    return 1
}
# A drag, then "E&xit" from the menu: the program ends and stores no place.
# It cannot know where the compositor put the clock, and the file keeps the
# one of the X11 start.
wayland_exit() {
    app_running || { why="the clock is not running"; return 1; }
    # What the start wrote (the keys the file lacked, with their defaults).
    cp "$work/appW/Settings.INI" "$work/settings-before"
    start_input || { why="mutter's remote desktop does not answer: $(cat "$work/input.err")"; return 1; }
    find_wayland_clock || { why="the pointer found the clock nowhere on the screen"; return 1; }
    local step
    input moveto $((OX + 100)) $((OY + 100)) && input press 272 || { why="no press on the face"; return 1; }
    for step in 1 2 3 4 5 6; do
        input move 20 10 || return 1
        sleep 0.05
    done
    input release 272 || return 1
    sleep 0.5
    # Wherever the compositor left it.
    find_wayland_clock || { why="after the drag the pointer found the clock nowhere"; return 1; }
    local from popup px py ph status
    from=$(wl_lines)
    input moveto $((OX + 100)) $((OY + 100)) && input click 273 || { why="no right click"; return 1; }
    popup_configured() { wl_said "$from" 'xdg_popup@[0-9]+\.configure\('; }
    poll 10 popup_configured || { why="no menu after a right click on the face"; return 1; }
    popup=$(tail -n +"$from" "$wl_log" | grep -m1 -oE 'xdg_popup@[0-9]+\.configure\([0-9, -]+\)')
    IFS=, read -r px py _ ph <<<"$(tr -d '() ' <<<"${popup#*configure}")"
    # "E&xit" is the last item.
    sleep 0.3
    input moveto $((OX + px + 30)) $((OY + py + ph - 12)) && input click 272 ||
        { why="no click on the menu"; return 1; }
    poll 10 app_gone || { why="the program still runs after Exit"; return 1; }
    wait "$app_pid"
    status=$?
    [ "$status" = 0 ] ||
        { why="the program exited with status $status: $(grep -v '^\[' "$wl_log")"; return 1; }
    cmp -s "$work/settings-before" "$work/appW/Settings.INI" ||
        { why="Exit changed the settings file: $(diff "$work/settings-before" "$work/appW/Settings.INI")"; return 1; }
    [ "$(stored_place "$work/appW")" = 300,200, ] ||
        { why="the file holds the place $(stored_place "$work/appW")"; return 1; }
}
check wayland_exit_stores_nothing wayland_exit

# A clock started locked on Wayland shows, and its input region is empty: the
# pointer, swept over the whole screen, enters it nowhere.
wayland_locked() {
    mkdir -p "$work/appWL"
    cp "$clock_bin" "$work/appWL/velto-horix"
    printf '%b' "${place}vcbxLocked=1\\n" >"$work/appWL/Settings.INI"
    wl_log=$work/appWL/wayland.log
    env "${wayland_env[@]}" WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$work/appWL/velto-horix" \
        >"$wl_log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    poll 20 wl_said 1 'wl_surface@[0-9]+\.attach\(wl_buffer' || { why="the locked clock shows nothing"; return 1; }
    app_running || { why="the clock ended: $(grep -v '^\[' "$wl_log")"; return 1; }
    sleep 0.5
    ! find_wayland_clock || { why="the pointer entered the locked clock at $OX,$OY"; return 1; }
}
[ -n "$input_pid" ] && check wayland_locked wayland_locked
[ -n "$input_pid" ] && input quit

finish "$work/app.log"
