#!/usr/bin/env bash
# Runs a Windows test program on a desk of two monitors, the laptop's screen (DUMMY0,
# 1920 x 1080, primary) and a projector (DUMMY1, 1280 x 720), laid out as asked, in the desk
# that scripts/wine-session.sh's wine_session_start_desk made. While the program runs, this
# script changes the desk at its request, as a presenter's desk changes during a talk: the
# program writes one request into the folder named by TUVO_DESK_REQUESTS (tests/e2e/harness/
# desk.h), this script carries it out with xrandr and answers "ok".
#
#     tests/e2e/on_monitor_layout.sh LAYOUT PROGRAM [ARGUMENTS...]
#
# LAYOUT: right-of, left-of (the projector at negative x), above (at negative y), mirrored
# (both show the same picture, the laptop's screen at the projector's 1280 x 720).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
layout=${1:?usage: $0 right-of|left-of|above|mirrored PROGRAM [ARGUMENTS...]}
shift
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "on_monitor_layout.sh: no Wine session; run the tests through scripts/test.sh" >&2
    exit 2
fi
if ! xrandr --query 2>/dev/null | grep -q '^DUMMY1 '; then
    echo "on_monitor_layout.sh: $DISPLAY is not a desk of several monitors" \
        "(scripts/wine-session.sh: wine_session_start_desk)" >&2
    exit 2
fi

laptop_mode=1920x1080
case $layout in
    right-of | left-of | above) projector_place=(--"$layout" DUMMY0) ;;
    mirrored) laptop_mode=1280x720 projector_place=(--same-as DUMMY0) ;;
    *) echo "on_monitor_layout.sh: no layout $layout" >&2; exit 2 ;;
esac

# Wine reads an output just switched on as disconnected until a full query has run.
settle() { xrandr --query >/dev/null; }

set_layout() {
    xrandr --output DUMMY0 --mode "$laptop_mode" --pos 0x0 --primary \
        --output DUMMY1 --mode 1280x720 "${projector_place[@]}"
    settle
}

carry_out() {
    case $1 in
        "projector off") xrandr --output DUMMY1 --off ;;
        "projector on") xrandr --output DUMMY1 --mode 1280x720 "${projector_place[@]}" ;;
        "primary projector") xrandr --output DUMMY1 --primary ;;
        "primary laptop") xrandr --output DUMMY0 --primary ;;
        *) echo "unknown request: $1"; return ;;
    esac || { echo "xrandr failed: $1"; return; }
    settle
    echo ok
}

requests=$(mktemp -d "$root/build/desk-requests.XXXXXX")
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$requests"
    set_layout 2>/dev/null || true
}
trap cleanup EXIT

# Wine keeps the list of monitors it read when its server started: a layout set while no Wine
# program runs is seen only by a new server.
# The new server and Wine's background services outlive this script: none may hold the test's
# output, or whoever reads it would wait for them forever.
set_layout
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
echo "on_monitor_layout.sh: $layout: $(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';')"

while :; do
    if [ -f "$requests/request" ]; then
        request=$(tr -d '\r\n' <"$requests/request")
        rm -f "$requests/request"
        carry_out "$request" >"$requests/answer.new" 2>&1
        mv "$requests/answer.new" "$requests/answer"
    fi
    sleep 0.05
done &
server=$!

TUVO_DESK_REQUESTS=$requests "$root/scripts/wine-exec.sh" "$@"
