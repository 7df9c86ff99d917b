#!/usr/bin/env bash
# What a click at the pointer does on a Linux desktop when the program beneath Tuvo's overlay is
# not Wine's: a native X client (xev) fills the screen under the pointer, a Windows program of
# the tests' own (the driver) starts Tuvo and chooses each mode, and xdotool clicks at the
# pointer as the mouse would. Each click either reaches xev or is lost, by mode and by Wine:
#
#   The X server gives a click to the top window whose shape holds the pointer. Wine's X window
#   for an overlay is shaped by the window region (the disc of "Pemo") and, where a colour key
#   is set, by the pixels drawn in other colours than the key; Wine gives no X window an input
#   shape of its own, so WS_EX_TRANSPARENT does not reach the X server. Wine hands a click on a
#   transparent window on to a Wine window beneath, never to another X client, so a click on
#   any pixel of an overlay's X shape is lost to a native program.
#
#     tests/e2e/clicks_onto_native_program.sh DRIVER.exe    (in a test session: scripts/test.sh)
set -euo pipefail
driver=${1:?usage: $0 tuvo_native_click_driver.exe}
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "clicks_onto_native_program.sh: no Wine session; run the tests through scripts/test.sh" >&2
    exit 2
fi
for tool in xev xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)" >&2; exit 2; }
done

wine_version=$(wine --version)
case $wine_version in
    wine-8.*) column=1 ;;
    wine-10.*) column=2 ;;
    *) echo "no expectations for $wine_version" >&2; exit 2 ;;
esac

# Where a click at the resting pointer goes, by mode and Wine ("reaches": xev gets it; "lost":
# it does not). A click on the trail as it is drawn behind a moving pointer is lost as well, but
# where the trail lies at the moment of a click depends on how late Wine's X window follows; no
# row here says it.
#  mode   Wine 8   Wine 10
expectations=(
    "OFF    reaches  reaches"  # no overlay
    "Pemo   lost     lost"     # the disc, shaped by its window region, lies under the pointer
    "Deka   reaches  reaches"  # no picture under Wine: the lens is keyed out whole
    "Ribbon reaches  reaches"  # the trail has shrunk into the pointer: nothing is drawn
)
point_x=1300
point_y=600

work=$(mktemp -d)
xev_pid=
cleanup() {
    if [ -n "$xev_pid" ]; then
        kill "$xev_pid" 2>/dev/null || true
        wait "$xev_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A native window around the point, larger than every overlay.
stdbuf -oL xev -name tuvo-native-target -geometry 1200x900+700+150 \
    -event button -event keyboard >"$work/xev.out" 2>&1 &
xev_pid=$!
target=
for _ in $(seq 1 200); do
    target=$(xwininfo -root -tree | awk '/"tuvo-native-target"/ {print $1; exit}')
    [ -n "$target" ] && break
    sleep 0.05
done
[ -n "$target" ] || { echo "xev did not show its window" >&2; exit 1; }

coproc DRIVER { exec wine "$driver" 2>/dev/null; }
ask() {
    [ $# -eq 0 ] || echo "$*" >&"${DRIVER[1]}"
    local answer
    read -r -t 60 -u "${DRIVER[0]}" answer || { echo "the driver did not answer" >&2; exit 1; }
    echo "${answer%$'\r'}"  # the driver's lines end in CR LF
}
ready=$(ask)
[ "$ready" = ready ] || { echo "driver: $ready" >&2; exit 1; }

count() { grep -c "^$1 event" "$work/xev.out" || true; }

# Clicks at the pointer, then sends xev a key of its own: the X server delivers both in order,
# so once the key has arrived, so has the click if it was going to.
click_reaches() {
    local presses keys
    presses=$(count ButtonPress)
    keys=$(count KeyPress)
    xdotool click 1
    xdotool key --window "$target" a
    for _ in $(seq 1 200); do
        [ "$(count KeyPress)" -gt "$keys" ] && break
        sleep 0.05
    done
    [ "$(count KeyPress)" -gt "$keys" ] || { echo "xev never got its key" >&2; exit 1; }
    [ "$(count ButtonPress)" -gt "$presses" ]
}

echo "$wine_version: a click at the pointer over a native X program"
failures=0
for line in "${expectations[@]}"; do
    read -r -a row <<<"$line"
    mode=${row[0]} expected=${row[column]}
    shown=$(ask mode "$mode" "$point_x" "$point_y")
    case $shown in shown*) ;; *) echo "driver, $mode: $shown" >&2; exit 1 ;; esac
    if click_reaches; then seen=reaches; else seen=lost; fi
    verdict=ok
    [ "$seen" = "$expected" ] || { verdict=FAILED; failures=$((failures + 1)); }
    printf '  %-7s click %-8s (expected %s) %s\n' "$mode" "$seen" "$expected" "$verdict"
done

ended=$(ask end)
[ "$ended" = "ended 0" ] || { echo "driver: $ended" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
