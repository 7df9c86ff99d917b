#!/usr/bin/env bash
# Sourced by the commands that take the pictures of the scripted pointer path
# (tests/e2e/screens_main.cpp, built as build/win64/tuvo_screens.exe): compare_screens.sh and
# animations.sh. Needs $root, the checkout's top folder.
#
# A compositing manager runs beside the virtual display, so the pictures show the translucent
# overlays blended over what lies beneath, as a user sees them: without one the X server shows
# them opaque, and so does the screen as Wine reads it, from which the screenshots are taken.

: "${root:?the checkout top folder is not set}"
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"

screens_tool=$root/build/win64/tuvo_screens.exe

# screens_need FILE...: exits with a hint when a program the pictures need is not built.
screens_need() {
    local file
    for file in "$@" "$screens_tool"; do
        if [ ! -f "$file" ]; then
            echo "$(basename "$0" .sh): $file is missing (scripts/build.sh win64 builds this tree)" >&2
            exit 2
        fi
    done
}

# screens_session_start PREFIX: the Wine session and the compositor, both ended when the
# calling script exits.
screens_session_start() {
    trap screens_session_stop EXIT
    wine_session_start "$1"
    xcompmgr >/dev/null 2>&1 &
    SCREENS_COMPOSITOR_PID=$!
    sleep 1  # the compositor takes over the windows before the first picture
}

screens_session_stop() {
    if [ -n "${SCREENS_COMPOSITOR_PID:-}" ]; then
        kill "$SCREENS_COMPOSITOR_PID" 2>/dev/null || true
        unset SCREENS_COMPOSITOR_PID
    fi
    wine_session_stop
}

# screens_take TUVO_EXE FOLDER: walks the path through every mode with TUVO_EXE and saves the
# pictures into FOLDER as <mode>-<step>.bmp (1920 x 1080). Fails when the path did not run to
# its end.
screens_take() {
    wine "$screens_tool" "$(winepath -w "$1")" "$(winepath -w "$2")" </dev/null
}
