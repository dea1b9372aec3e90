#!/bin/bash
# package_e2e.sh BUILD_DIR
#
# Builds the Debian package from BUILD_DIR once and checks it as a user would
# meet it: its files and dependencies, lintian's verdict, and the program
# unpacked into a read-only tree, started under a private X session, keeping
# its settings in the user's configuration folder. Prints "PASS name" or
# "FAIL name: why" for each check and exits non-zero when any failed.

set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$1

session_tools="cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man xdotool xwininfo localedef"
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    echo "FAIL setup: cpack did not build the package"
    cat "$work/cpack.log"
    exit 1
fi
deb=$(ls "$work"/package/velto-horix_*.deb 2>/dev/null | head -n1)
if [ -z "$deb" ]; then
    echo "FAIL setup: no velto-horix .deb in $work/package"
    cat "$work/cpack.log"
    exit 1
fi

contents() {
    local listing path
    listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
    for path in ./usr/bin/velto-horix ./usr/share/applications/velto-horix.desktop \
        ./usr/share/icons/hicolor/scalable/apps/velto-horix.svg \
        ./usr/share/man/man1/velto-horix.1.gz ./usr/share/doc/velto-horix/copyright \
        ./usr/share/doc/velto-horix/changelog.gz ./usr/share/velto-horix/sounds/hour.wav \
        ./usr/share/velto-horix/sounds/half.wav ./usr/share/velto-horix/sounds/quarter.wav; do
        grep -q " $path\$" <<<"$listing" || { why="$path is missing"; return 1; }
    done
    grep -q '^-rwxr-xr-x ./usr/bin/velto-horix$' <<<"$listing" ||
        { why="the program is not 0755: $(grep bin/velto-horix <<<"$listing")"; return 1; }
}
check contents contents

# The dependencies are what dpkg-shlibdeps found in the program, and the
# packages of the SVG image plugin the about window loads and of libcanberra's
# PulseAudio backend the chimes play through; QtNetwork, which the program
# does without, is not among them. Qt's Wayland platform is
# recommended.
dependencies() {
    local depends package
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libxcb-shape0 \
        libqt6svg6 libcanberra0 libcanberra-pulse; do
        grep -qE "(^|, )$package( |,|$)" <<<"$depends" ||
            { why="Depends lacks $package: $depends"; return 1; }
    done
    ! grep -q libqt6network <<<"$depends" || { why="Depends has QtNetwork: $depends"; return 1; }
    # Qt's Wayland platform, for a Wayland session without XWayland.
    grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" ||
        { why="Recommends lacks qt6-wayland: $(dpkg-deb -f "$deb" Recommends)"; return 1; }
}
check dependencies dependencies

# Errors and warnings fail; lintian's informational tags do not.
lintian_clean() {
    local found
    found=$(lintian --allow-root "$deb" 2>&1 | grep -E '^[EW]: ')
    [ -z "$found" ] || { why=$'\n'"$found"; return 1; }
}
check lintian_clean lintian_clean

root=$work/root
dpkg-deb -x "$deb" "$root"

installed_files() {
    local verdict
    verdict=$(desktop-file-validate "$root/usr/share/applications/velto-horix.desktop" 2>&1) ||
        { why="$verdict"; return 1; }
    grep -q '^Name=Velto Horix$' "$root/usr/share/applications/velto-horix.desktop" ||
        { why="the desktop entry is not named Velto Horix"; return 1; }
    man -l "$root/usr/share/man/man1/velto-horix.1.gz" 2>/dev/null | grep -q 'velto-horix' ||
        { why="the manual page does not render"; return 1; }
    local metainfo=$root/usr/share/metainfo/example.velto.Horix.metainfo.xml
    verdict=$(appstreamcli validate --no-net "$metainfo" 2>&1) || { why="$verdict"; return 1; }
    grep -q '<launchable type="desktop-id">velto-horix.desktop</launchable>' "$metainfo" ||
        { why="the metainfo does not name the desktop entry"; return 1; }
    grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$metainfo" ||
        { why="the metainfo's release is not the package's version"; return 1; }
}
check installed_files installed_files

# Installed, the program's folder takes no files (0555 stops even root here,
# as the settings rule reads the owner's write bit), so the settings go to
# the user's configuration folder.
chmod -R a-w "$root"
app_pid=""
find_clock() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Velto Horix$' 2>/dev/null); do
        wininfo "$w" && ((WW >= 200 && WH >= 200)) && clock=$w && return 0
    done
    return 1
}
wininfo() {
    local out
    out=$(xwininfo -id "$1" 2>/dev/null) || return 1
    WW=$(sed -n 's/^ *Width: *//p' <<<"$out")
    WH=$(sed -n 's/^ *Height: *//p' <<<"$out")
    [ -n "$WW" ]
}
settings=$XDG_CONFIG_HOME/velto-horix/Settings.INI
settings_written() { grep -q '^vLeft=' "$settings" 2>/dev/null; }
installed_run() {
    "$root/usr/bin/velto-horix" >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    poll 30 find_clock || { why="the installed program shows no clock"; return 1; }
    poll 10 settings_written || { why="no settings in $settings"; return 1; }
    [ ! -e "$root/usr/bin/Settings.INI" ] || { why="settings written beside the program"; return 1; }
    grep -q '^\[GENERAL\]' "$settings" || { why="$settings has no [GENERAL] section"; return 1; }
}
check installed_run installed_run

# The translations are built into the program: the installed one speaks
# Turkish to a Turkish user, its settings window opened by a double click on
# the face. A Turkish user's session has the Turkish locale, which a fresh
# machine lacks, so the check compiles its own. The title is read as the
# window manager shows it, from _NET_WM_NAME, printed in UTF-8.
turkish_title='Horix Ayarları — Velto Horix'
turkish_locale() {
    mkdir -p "$work/locale"
    localedef -i tr_TR -f UTF-8 "$work/locale/tr_TR.UTF-8" >"$work/localedef.log" 2>&1 ||
        { why="no Turkish locale: $(tail -n 1 "$work/localedef.log")"; return 1; }
}
titles() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$app_pid" '' 2>/dev/null); do
        LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null
    done
}
titled_in_turkish() { titles | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$turkish_title\""; }
installed_in_turkish() {
    turkish_locale || return 1
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    LOCPATH=$work/locale LANGUAGE=tr LANG=tr_TR.UTF-8 "$root/usr/bin/velto-horix" \
        >"$work/app-tr.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    poll 30 find_clock || { why="the installed program shows no clock in Turkish"; return 1; }
    xdotool mousemove --window "$clock" $((WW / 2)) 60 click --repeat 2 --delay 100 1
    poll 10 titled_in_turkish ||
        { why="no window titled \"$turkish_title\"; the titles:"$'\n'"$(titles)"; return 1; }
}
check installed_in_turkish installed_in_turkish

finish "$work/app.log"
