#!/bin/bash
# atspi_e2e.sh VELTO_HORIX
#
# What a screen reader hears of the clock with two other time zones, through
# AT-SPI itself: a private X session with openbox, session bus and
# accessibility bus, the clock started with accessibility on and its time set
# by libfaketime (never the machine's clock) in the local zone Europe/Berlin,
# at moments on both sides of New York's and Berlin's daylight-saving changes.
# Each time the clock window's description must name the local date and time,
# then "New York" and "Tokyo" with their own times. Prints "PASS name" or
# "FAIL name: why" for each moment and exits non-zero when any failed.

set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 VELTO_HORIX" >&2
    exit 2
fi
clock_bin=$1
here=$(dirname "$0")
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
launcher=/usr/libexec/at-spi-bus-launcher

python=/usr/bin/python3 # Debian's, with its pyatspi
session_tools="xdotool $python $launcher"
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"
if [ ! -e "$faketime_lib" ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL setup: libfaketime or python3-pyatspi is missing (scripts/deps.sh --test installs them)"
    exit 1
fi

bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
"$launcher" --launch-immediately --a11y=1 >"$work/atspi.log" 2>&1 &
pids+=($!)
if ! poll 30 bus_name_owned org.a11y.Bus; then
    echo "FAIL setup: the accessibility bus did not start"
    cat "$work/atspi.log"
    exit 1
fi

cp "$clock_bin" "$work/app/velto-horix"
printf '[GENERAL]\r\nvrgAnalogDigital=1\r\nvZone1=America/New_York\r\nvZoneLabel1=New York\r\nvZone2=Asia/Tokyo\r\n' \
    >"$work/app/Settings.INI"

# heard UTC: what AT-SPI gives for the clock started at UTC (seconds since
# the epoch), into heard. The time runs on from there: each moment is chosen
# ten seconds into its minute, so the minute holds while it is read.
heard=""
heard() {
    local offset=$(($1 - $(date +%s))) pid
    ((offset < 0)) || offset=+$offset
    TZ=Europe/Berlin LC_ALL=en_GB.UTF-8 LANG=en_GB.UTF-8 LANGUAGE= \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_lib" FAKETIME="${offset}" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$work/app/velto-horix" >>"$work/clock.log" 2>&1 &
    pid=$!
    heard=$("$python" "$here/atspi_clock.py" "$pid" 2>>"$work/clock.log")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$heard" | sed 's/^/    /'
}

# moment NAME UTC LOCAL NEW_YORK TOKYO: the clock at UTC ("2027-03-14
# 06:59:10") must say LOCAL (its date and time) and the zones' times.
moment() {
    local name=$1 utc=$2 expected
    expected="description: $3. New York $4. Tokyo $5. Double Click for Settings, Right Click for menu..."
    heard "$(date -u -d "$utc" +%s)"
    if grep -qxF "$expected" <<<"$heard"; then
        check "$name" true
    else
        why="expected '$expected'"
        check "$name" false
    fi
}

moment "New York before spring forward" "2027-03-14 06:59:10" \
    "Sunday, 14 March 2027, 07:59" "01:59" "15:59"
moment "New York after spring forward" "2027-03-14 07:00:10" \
    "Sunday, 14 March 2027, 08:00" "03:00" "16:00"
moment "Berlin before spring forward" "2027-03-28 00:59:10" \
    "Sunday, 28 March 2027, 01:59" "20:59" "09:59"
moment "Berlin after spring forward" "2027-03-28 01:00:10" \
    "Sunday, 28 March 2027, 03:00" "21:00" "10:00"
moment "Berlin's first 02:30 in October" "2027-10-31 00:30:10" \
    "Sunday, 31 October 2027, 02:30" "20:30" "09:30"
moment "Berlin's second 02:30" "2027-10-31 01:30:10" \
    "Sunday, 31 October 2027, 02:30" "21:30" "10:30"
moment "New York's first 01:30 in November" "2027-11-07 05:30:10" \
    "Sunday, 7 November 2027, 06:30" "01:30" "14:30"
moment "New York's second 01:30" "2027-11-07 06:30:10" \
    "Sunday, 7 November 2027, 07:30" "01:30" "15:30"

finish "$work/clock.log"
