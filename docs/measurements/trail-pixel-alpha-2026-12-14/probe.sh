#!/bin/bash
# Runs the probe window once in a test session and prints one line: the Wine, the probe's mode,
# the compositor, the X window's depth and shape, and the screen's pixel at 10,10 (transparent)
# and 10,100 (the cross) of the window.
#
#     docs/measurements/trail-pixel-alpha-2026-12-14/probe.sh 8|10 MODE 0|1
#
# MODE as pixel_alpha_probe.cpp takes it (pre, raw, pre-empty, pre-empty-rgn, pre-rgn); 1 runs
# xcompmgr beside it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../../.."
mkdir -p build/probe
[ -f build/probe/probe.exe ] ||
    x86_64-w64-mingw32-g++ -O1 -static -o build/probe/probe.exe "$here/pixel_alpha_probe.cpp" \
        -lgdi32 -luser32 || exit 1
export TUVO_WINE=$1
source scripts/wine-session.sh
trap wine_session_stop EXIT
wine_session_start "$PWD/build/probe/prefix$1" >/dev/null 2>&1 || { echo "no session"; exit 1; }
xsetroot -solid white
comp=
if [ "$3" = 1 ]; then
    xcompmgr >/dev/null 2>&1 &
    comp=$!
    sleep 1
fi
(scripts/wine-exec.sh "$PWD/build/probe/probe.exe" "$2" >/dev/null 2>&1 &)
sleep 4
id=$(xdotool search --name '^probe$' | head -1)
depth=$(xwininfo -id "$id" | awk '/Depth:/ {print $2}')
shape=$(xwininfo -shape -id "$id" | grep -E "Window shape extents|No window shape" | sed 's/^ *//')
pixels=$(import -window root -crop 400x200+300+300 png:- |
    convert png:- -format '%[pixel:p{10,10}] %[pixel:p{10,100}]' info:)
echo "Wine $1 | $2 | $([ "$3" = 1 ] && echo xcompmgr || echo none) | $depth | $shape | $pixels"
sleep 5
[ -z "$comp" ] || kill "$comp"
