#!/usr/bin/env bash
# Makes the short animations of the modes in docs/animations/: one GIF per mode (off.gif,
# pemo.gif, deka.gif, ribbon.gif), each the mode's pictures of the scripted pointer path
# (tests/e2e/screens_main.cpp, the pictures compare_screens.sh compares) played on the
# program's 50 ms beat, one frame per tick.
#
#     scripts/animations.sh [OUTPUT_FOLDER]
#
# OUTPUT_FOLDER defaults to docs/animations. Installs what is missing and builds this tree's
# win64 side first. The pictures and frames stay in build/animations.
#
# The screen as Wine reads it has no pointer, so one is drawn into every frame: where the
# Pemo disc is centred at that step (the path is the same in every mode), or, at the step where
# the pointer is on the panel and every overlay hides, just inside the panel's top-left corner,
# where the path puts it there. "Deka" shows the tests' stand-in magnifier's picture (Wine has
# no Magnification API): the pointer's surroundings as a fixed test picture at twice the size.
# Each animation is cropped to the panel and what its mode draws, shown at half size.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -gt 1 ]; then
    echo "usage: scripts/animations.sh [OUTPUT_FOLDER]" >&2
    exit 2
fi
docs=$(realpath -m "${1:-$root/docs/animations}")

"$root/scripts/setup.sh"
"$root/scripts/build.sh" win64 >/dev/null
source "$root/scripts/screens-session.sh"
screens_need "$root/build/win64/Tuvo.exe"

work=$root/build/animations
rm -rf "$work"
mkdir -p "$work/pictures" "$docs"

# A prefix of its own: ending the session ends every Wine program of its prefix.
(
    screens_session_start "$root/build/wineprefix-animations"
    if ! screens_take "$root/build/win64/Tuvo.exe" "$work/pictures"; then
        echo "animations: the path did not run to its end" >&2
        exit 1
    fi
)

pictures=$work/pictures
# The frames are the ticks: the picture taken as the mode is chosen, before its first tick, is
# left out. In it the previous mode's overlay can still show (Ribbon's has Deka's lens where the
# Deka walk ended), which is not what the mode looks like.
steps=$(for picture in "$pictures"/OFF-*.bmp; do
    picture=${picture##*/OFF-}
    echo "${picture%.bmp}"
done | tail -n +2)
first_step=$(head -n 1 <<<"$steps")
last_step=$(tail -n 1 <<<"$steps")

# bounding_box IMAGE_ARGS...: "W H X Y" of what differs from the image's background, after the
# given ImageMagick arguments; "0 0 0 0" when nothing does.
bounding_box() {
    local box w h x y
    box=$(convert "$@" -format '%@' info: 2>/dev/null)
    read -r w h x y <<<"${box//[x+]/ }"
    if [ "$w" -eq 0 ] || [ "$h" -eq 0 ]; then
        echo "0 0 0 0"
    else
        echo "$w $h $x $y"
    fi
}

# The panel sits in the screen's top-left corner with the desktop to its right and below.
desktop=$(convert "$pictures/OFF-$first_step.bmp" -format '%[pixel:p{1919,1079}]' info:)
read -r panel_w _ panel_x _ < <(bounding_box "$pictures/OFF-$first_step.bmp" \
    -crop 1920x1+0+1 +repage -bordercolor "$desktop" -border 1)
read -r _ panel_h _ panel_y < <(bounding_box "$pictures/OFF-$first_step.bmp" \
    -crop 1x1080+1+0 +repage -bordercolor "$desktop" -border 1)
panel_x=$((panel_x - 1)) panel_y=$((panel_y - 1))  # the border's pixel
if [ "$panel_w" -lt 100 ] || [ "$panel_h" -lt 100 ] || [ "$panel_x" -ne 0 ] || [ "$panel_y" -ne 0 ]; then
    echo "animations: the panel is not in the screen's top-left corner" >&2
    exit 1
fi
panel_box="$panel_x,$panel_y $((panel_x + panel_w - 1)),$((panel_y + panel_h - 1))"

# overlay_box MODE STEP: "W H X Y" of what MODE draws at STEP outside the panel: where its
# picture differs from OFF's (the panel differs only in which mode button is lit).
overlay_box() {
    bounding_box "$pictures/$1-$2.bmp" "$pictures/OFF-$2.bmp" -compose difference -composite \
        -fill black -draw "rectangle $panel_box" -fuzz 3%
}

# Where the pointer is at each step.
declare -A pointer_x pointer_y
for step in $steps; do
    read -r w h x y < <(overlay_box Pemo "$step")
    if [ "$w" -eq 0 ]; then
        pointer_x[$step]=$((panel_x + 4)) pointer_y[$step]=$((panel_y + 4))
    else
        pointer_x[$step]=$((x + w / 2)) pointer_y[$step]=$((y + h / 2))
    fi
done

# The pointer as drawn into the frames: an arrow with its tip at 0,0, 19 pixels high.
arrow="0,0 0,16 4,12 7,19 10,18 7,11 12,11"

margin=40
for mode in OFF Pemo Deka Ribbon; do
    # The crop: the panel, every place the pointer goes and all the mode draws, with a margin.
    left=0 top=0 right=$((panel_x + panel_w)) bottom=$((panel_y + panel_h))
    for step in $steps; do
        read -r w h x y < <(overlay_box "$mode" "$step")
        if [ "$w" -eq 0 ]; then
            w=20 h=20 x=${pointer_x[$step]} y=${pointer_y[$step]}
        fi
        right=$((x + w > right ? x + w : right))
        bottom=$((y + h > bottom ? y + h : bottom))
        right=$((pointer_x[$step] + 20 > right ? pointer_x[$step] + 20 : right))
        bottom=$((pointer_y[$step] + 20 > bottom ? pointer_y[$step] + 20 : bottom))
    done
    # Even sizes halve exactly.
    width=$(((right + margin + 1) / 2 * 2 > 1920 ? 1920 : (right + margin + 1) / 2 * 2))
    height=$(((bottom + margin + 1) / 2 * 2 > 1080 ? 1080 : (bottom + margin + 1) / 2 * 2))

    frames=$work/$mode
    mkdir -p "$frames"
    delays=()
    for step in $steps; do
        tip_x=$(((pointer_x[$step] - left) / 2)) tip_y=$(((pointer_y[$step] - top) / 2))
        convert "$pictures/$mode-$step.bmp" -crop "${width}x${height}+$left+$top" +repage \
            -resize 50% -fill white -stroke black -strokewidth 1 \
            -draw "translate $tip_x,$tip_y polygon $arrow" "$frames/$step.png"
        # One tick each; the first frame and the last (the pointer at rest, the overlay
        # settled) are held, so the loop reads as a start and an end.
        case $step in
            "$first_step") delays+=(-delay 40 "$frames/$step.png") ;;
            "$last_step") delays+=(-delay 120 "$frames/$step.png") ;;
            *) delays+=(-delay 5 "$frames/$step.png") ;;
        esac
    done
    gif=$docs/$(tr '[:upper:]' '[:lower:]' <<<"$mode").gif
    # Each frame after the first holds only what changed, and the GIF writer gives each its own
    # palette of up to 256 colours. Undithered, flat colours stay clean; the lens's picture is
    # made of gradients, which only dithering keeps smooth.
    dither=(+dither)
    [ "$mode" = Deka ] && dither=(-dither FloydSteinberg)
    convert "${dither[@]}" "${delays[@]}" -loop 0 -layers Optimize "$gif"
    echo "animations: $gif: $((width / 2)) x $((height / 2)), $(du -k "$gif" | cut -f1) KB" >&2
done
