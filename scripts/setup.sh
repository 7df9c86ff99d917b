#!/usr/bin/env bash
# Installs the Debian packages a part of the work on Tuvo needs, those that are missing:
#
#     scripts/setup.sh [PART]    PART: run, tour or test (test, the default, installs everything)
#
# run: building the 64-bit Tuvo.exe (the MinGW-w64 cross compiler, CMake, the GoogleTest sources
#      the Windows programs are configured with) and running it on an X display under the
#      machine's own Wine, with a Japanese font for its Japanese texts;
# tour: that, and what the tour of scripts/run.sh without a display takes: a virtual X display,
#      a compositing manager that blends the overlays and ImageMagick for the screenshots;
# test: that, and what testing adds: the native compiler and test libraries, the tools that pack
#      the test kits and strip time stamps from the release zips, Wine's 32-bit side (Debian's i386 architecture, so the
#      32-bit build runs too), xdotool, Xorg's dummy driver with xrandr for desks of several
#      monitors, debootstrap, which makes the Debian 13 root that the tests run Wine 10 in, and
#      Node.js with npm, which install and run the linter of the forge's workflow.
set -euo pipefail

run=(
    cmake make mingw-w64 googletest
    wine wine64 x11-utils
    fonts-ipafont-gothic
)
tour=(xvfb xcompmgr imagemagick)
test=(
    g++ python3 libgtest-dev libbenchmark-dev
    strip-nondeterminism zip unzip
    wine32:i386
    xdotool xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    debootstrap
)

# Node.js may come from elsewhere than Debian (with npm inside it): then it is there already.
command -v npm >/dev/null || test+=(nodejs npm)

part=${1:-test}
case "$part" in
    run) packages=("${run[@]}") ;;
    tour) packages=("${run[@]}" "${tour[@]}") ;;
    test) packages=("${run[@]}" "${tour[@]}" "${test[@]}") ;;
    *) echo "setup: PART is run, tour or test, not $part" >&2; exit 2 ;;
esac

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
if [[ " ${missing[*]} " == *":i386 "* ]]; then
    dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq "${missing[@]}" >/dev/null
