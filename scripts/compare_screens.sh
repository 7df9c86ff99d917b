#!/usr/bin/env bash
# Shows whether two builds of Tuvo draw the same: runs one scripted pointer path through every
# mode with each Tuvo.exe (tests/e2e/screens_main.cpp says what the pictures show), one after the
# other in one Wine session, and compares the screenshots of each step pixel by pixel.
#
#     scripts/compare_screens.sh BEFORE_EXE [AFTER_EXE]
#
# AFTER_EXE defaults to this tree's build/win64/Tuvo.exe (scripts/build.sh win64 makes it and the
# screenshot program). Prints per mode the pictures, the pictures that differ and the pixels
# that differ, and exits 0 only when every picture is the same. The pictures stay in
# build/screens/before and build/screens/after; for each pair that differs, a picture of the
# difference (differing pixels red) in build/screens/differences. The pictures are taken with a
# compositing manager running (scripts/screens-session.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: scripts/compare_screens.sh BEFORE_EXE [AFTER_EXE]" >&2
    exit 2
fi
before_exe=$(realpath "$1")
after_exe=$(realpath "${2:-$root/build/win64/Tuvo.exe}")
source "$root/scripts/screens-session.sh"
screens_need "$before_exe" "$after_exe"

out=$root/build/screens
rm -rf "$out"
mkdir -p "$out/before" "$out/after" "$out/differences"

screens_session_start "$root/build/wineprefix"

for side in before after; do
    exe=${side}_exe
    echo "compare_screens: $side: ${!exe}" >&2
    if ! screens_take "${!exe}" "$out/$side"; then
        echo "compare_screens: the path did not run to its end with the $side program" >&2
        exit 2
    fi
done

# The same pixels make the same file: only pairs that differ are looked at pixel by pixel.
all_same=1
echo "| Mode | Pictures | Pictures differing | Pixels differing |"
echo "|---|---|---|---|"
for mode in OFF Pemo Deka Ribbon; do
    pictures=0 differing=0 pixels=0
    for picture in "$out/before/$mode"-*.bmp; do
        [ -f "$picture" ] || continue
        name=$(basename "$picture" .bmp)
        pictures=$((pictures + 1))
        if cmp -s "$picture" "$out/after/$name.bmp"; then
            continue
        fi
        differing=$((differing + 1))
        if [ -f "$out/after/$name.bmp" ]; then
            # compare prints the count on standard error and exits 1 when the pictures differ.
            count=$(compare -metric AE "$picture" "$out/after/$name.bmp" \
                "$out/differences/$name.png" 2>&1 || true)
            pixels=$(awk -v sum="$pixels" -v count="${count%% *}" 'BEGIN { printf "%d", sum + count }')
        fi
    done
    echo "| $mode | $pictures | $differing | $pixels |"
    if [ "$pictures" -eq 0 ] || [ "$differing" -ne 0 ]; then
        all_same=0
    fi
done
# A picture of the after program that the before program did not take is a difference too.
if ! diff -q <(cd "$out/before" && ls) <(cd "$out/after" && ls) >/dev/null; then
    echo "compare_screens: the two runs took different pictures" >&2
    all_same=0
fi

echo "Pictures in $out" >&2
if [ "$all_same" -eq 1 ]; then
    echo "compare_screens: every picture is the same" >&2
    exit 0
fi
echo "compare_screens: pictures differ; see $out/differences" >&2
exit 1
