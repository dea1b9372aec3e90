#!/bin/bash
# chime_e2e.sh VELTO_HORIX SOUNDS
#
# The hour's chime reaching a sound server: a private PulseAudio server with
# a null sink, the clock installed as a package lays it out (the program in
# bin, its sounds in share/velto-horix/sounds) with chimes on, started under
# libfaketime a few seconds before 10:00, and the sink's monitor recorded
# over the hour. The recording must hold the chime, and nothing before it.
# Exits 77 (skipped) when the sound server cannot start here, or for a build
# under AddressSanitizer, whose start-up libfaketime deadlocks.

set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 VELTO_HORIX SOUNDS" >&2
    exit 2
fi
clock_bin=$1
sounds=$2

if grep -q __asan_init "$clock_bin"; then
    echo "SKIP: libfaketime cannot run a program built with AddressSanitizer"
    exit 77
fi

session_tools="pulseaudio pactl parec python3 localedef"
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"

# libfaketime itself: its wrapper keeps a semaphore named by its PID, which a
# wrapper ended before has been seen to leave behind for the next one.
faketime_libs=(/usr/lib/*/faketime/libfaketime.so.1)
if [ ! -e "${faketime_libs[0]}" ]; then
    echo "FAIL setup: libfaketime is missing (scripts/deps.sh --test installs it)"
    exit 1
fi

# --- Sound server ------------------------------------------------------------

# Its socket in the private runtime folder, no other module than the null sink
# (no device, no autospawn of a second server), and it stays while idle.
export PULSE_SERVER=unix:$work/runtime/pulse/native
mkdir -p "$work/runtime/pulse"
pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --disallow-module-loading --log-target=stderr \
    -L "module-native-protocol-unix socket=$work/runtime/pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=chimes rate=22050 channels=1" \
    -L "module-always-sink" >"$work/pulse.log" 2>&1 &
pids+=($!)
server_up() { pactl info >/dev/null 2>&1; }
if ! poll 15 server_up; then
    echo "SKIP: the PulseAudio server does not start here"
    cat "$work/pulse.log"
    exit 77
fi
pactl set-default-sink chimes

# --- The clock ------------------------------------------------------------------

mkdir -p "$work/usr/bin" "$work/usr/share/velto-horix" "$work/locale"
cp "$clock_bin" "$work/usr/bin/velto-horix"
cp -r "$sounds" "$work/usr/share/velto-horix/sounds"
printf '[GENERAL]\nvrgAnalogDigital=1\nvcbxChime=1\nvedtChimeVolume=50\n' \
    >"$work/usr/bin/Settings.INI"

# In Turkish, whose decimal comma the C library's numbers follow: the volume
# must reach the sound server all the same.
if ! localedef -i tr_TR -f UTF-8 "$work/locale/tr_TR.UTF-8" >"$work/localedef.log" 2>&1; then
    echo "FAIL setup: no Turkish locale: $(tail -n 1 "$work/localedef.log")"
    exit 1
fi

parec -d chimes.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 \
    >"$work/recorded.raw" 2>"$work/parec.log" &
parec_pid=$!
pids+=("$parec_pid")
recording() { [ -s "$work/recorded.raw" ]; }
if ! poll 15 recording; then
    echo "FAIL setup: parec records nothing"
    cat "$work/parec.log"
    exit 1
fi

# The recording so far, in samples, when the clock starts.
started_at=$(($(stat -c %s "$work/recorded.raw") / 2))
# The clock's time runs on from 09:59:52 UTC; its timers keep the real
# monotonic clock.
LOCPATH=$work/locale LANGUAGE=tr LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 \
    TZ=UTC LD_PRELOAD="${faketime_libs[0]}" FAKETIME="@2027-01-02 09:59:52" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$work/usr/bin/velto-horix" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
# Until 10:00:04 on the clock, the chime rung and played out.
sleep 12
kill "$parec_pid" 2>/dev/null
wait "$parec_pid" 2>/dev/null

# --- Checks ------------------------------------------------------------------------

# The recording between the seconds FROM and TO after the clock started:
# its peak and RMS in per cent of full scale, and the second the first sound
# above 1% came at (-1 for none).
sound() {
    python3 - "$work/recorded.raw" "$1" "$2" "$started_at" <<'PY'
import array, math, sys
rate = 22050
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
clock = int(sys.argv[4])
start = clock + int(float(sys.argv[2]) * rate)
part = samples[start:clock + int(float(sys.argv[3]) * rate)]
peak = max((abs(s) for s in part), default=0)
rms = math.sqrt(sum(s * s for s in part) / len(part)) if part else 0
onset = next((i for i, s in enumerate(part) if abs(s) > 328), None)
print("%.1f %.2f %.2f" % (100 * peak / 32768, 100 * rms / 32768,
                          -1 if onset is None else (start + onset - clock) / rate))
PY
}

# The chime fades over 2 s from its first strike, which comes about 8 s in,
# at 10:00, give or take the clock's start and the server's latency: nothing
# rang before the hour.
chime_heard() {
    local peak rms onset
    [ -s "$work/recorded.raw" ] || { why="nothing recorded: $(cat "$work/parec.log")"; return 1; }
    read -r peak rms onset < <(sound 0 12)
    echo "# recorded over 10:00: peak ${peak}%, RMS ${rms}%, from ${onset} s on"
    python3 -c "import sys; sys.exit(not ($peak > 10 and $rms > 0.5))" ||
        { why="the recording is silent: peak ${peak}%, RMS ${rms}%"; return 1; }
    # At 50%, 6 dB down: the sound peaks at 80% of full scale, so about 40% here.
    python3 -c "import sys; sys.exit(not (30 < $peak < 50))" ||
        { why="the chime peaks at ${peak}%, not about 40% for a volume of 50%"; return 1; }
    python3 -c "import sys; sys.exit(not (7 < $onset < 10))" ||
        { why="the chime came ${onset} s after the start, not at 10:00"; return 1; }
}
check chime_heard chime_heard

still_running() { kill -0 "$app_pid" 2>/dev/null || { why="the clock exited"; return 1; }; }
check still_running still_running

finish "$work/app.log"
