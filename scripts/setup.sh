#!/usr/bin/env bash
# Installs what building and testing Tuvo needs on a Debian machine, if it is missing:
# the native compiler and test libraries, the MinGW-w64 cross compiler (and the tool that
# strips time stamps from the release zips), Wine with its 32-bit side (Debian's i386
# architecture, so the 32-bit build runs too), a virtual X display with the tools for
# screenshots, Xorg's dummy driver with xrandr for desks of several monitors, and debootstrap,
# which makes the Debian 13 root that the tests run Wine 10 in.
set -euo pipefail

packages=(
    cmake g++ make python3
    googletest libgtest-dev libbenchmark-dev
    mingw-w64 strip-nondeterminism unzip
    wine wine64 wine32:i386
    xvfb x11-utils xdotool xcompmgr imagemagick
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    fonts-ipafont-gothic
    debootstrap
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=300)
# wine32 is an i386 package: the architecture must be known to dpkg before apt can find it.
dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq "${missing[@]}" >/dev/null
