#!/bin/sh
# Installs the Debian packages Velto Horix needs to build and run; with --test,
# also what its tests need. Installs only what is missing.
set -eu

packages="cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libqt6svg6 qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libfontconfig-dev libgl-dev fonts-dejavu-core fonts-liberation qt6-wayland \
libcanberra-dev libcanberra-pulse"
if [ "${1:-}" = "--test" ]; then
    packages="$packages xvfb openbox trayer xdotool wmctrl x11-utils x11-xserver-utils xcompmgr hsetroot imagemagick dbus desktop-file-utils tzdata \
clang libclang-rt-14-dev dpkg-dev lintian appstream man-db ccache mutter xwayland python3-dbus locales \
at-spi2-core python3-pyatspi libfaketime pulseaudio pulseaudio-utils faketime"
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
