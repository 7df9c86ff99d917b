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
# (both show the same picture, the laptop's screen at the projector's 1280 x 720); the desk is
# laid out by scripts/wine-session.sh's wine_session_desk_layout. PROGRAM is a test program
# (GoogleTest): each of its tests that changes the desk runs alone, the others together.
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

source "$root/scripts/wine-session.sh"

carry_out() {
    case $1 in
        "projector off") xrandr --output DUMMY1 --off ;;
        "projector on")
            xrandr --output DUMMY1 --mode 1280x720 "${WINE_SESSION_PROJECTOR_PLACE[@]}" ;;
        "primary projector") xrandr --output DUMMY1 --primary ;;
        "primary laptop") xrandr --output DUMMY0 --primary ;;
        *) echo "unknown request: $1"; return ;;
    esac || { echo "xrandr failed: $1"; return; }
    wine_session_desk_settle
    echo ok
}

requests=$(mktemp -d "$root/build/desk-requests.XXXXXX")
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$requests"
    wine_session_desk_layout "$layout" >/dev/null 2>&1 || true
}
trap cleanup EXIT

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

# Wine keeps the list of monitors it read when its server started, and once the desk has changed
# under it on a busy machine its session may stop starting programs (a new program runs with no
# window until the server is ended): the tests that change the desk run each with a server of
# its own, on the layout laid out again, so one such session cannot fail the tests after it.
# They are known by their names: "...WhenTheProjector..." (switched off, made the primary) or
# "...AtANewResolution...".
desk_changing='*WhenTheProjector*:*AtANewResolution*'
# wine_session_server ends the server running now before it starts the new one.
new_server() {
    wine_session_desk_layout "$layout"
    wine_session_server
    monitors=$(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';')
    echo "on_monitor_layout.sh: $layout: $monitors"
}

# run FILTER: the tests FILTER (GoogleTest's) selects, in the server running now.
failed=()
run() {
    TUVO_DESK_REQUESTS=$requests "$root/scripts/wine-exec.sh" "${program[@]}" \
        --gtest_filter="$1" || failed+=("$1")
}
program=("$@")
new_server
alone=$("$root/scripts/wine-exec.sh" "${program[@]}" --gtest_list_tests \
    --gtest_filter="$desk_changing" | tr -d '\r' | awk '/^[^ ]/ { s = $1 } /^  / { print s $1 }')
# None found means the names changed: the tests that change the desk would not run at all.
[ -n "$alone" ] || { echo "on_monitor_layout.sh: no test matches $desk_changing" >&2; exit 1; }
for test in $alone; do
    run "$test"
    new_server
done
# The last server runs none of them, and is left for what comes after.
run "-$desk_changing"
if [ ${#failed[@]} -gt 0 ]; then
    echo "on_monitor_layout.sh: $layout: failed: ${failed[*]}"
    exit 1
fi
