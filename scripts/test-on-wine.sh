#!/usr/bin/env bash
# The tests of the real Tuvo.exe on one implementation of the platform, in a virtual display that
# this script starts and stops: the end-to-end and in-process tests (from the release's test kits,
# at 1366 x 768 and 120 DPI, as on Windows: tests/kit/run_kit.sh), the clicks through the
# overlays onto a native X program, those of the screen under a compositing manager (each test
# command starting and stopping its own), a short soak (the full one is scripts/soak.sh), the
# check of the release packages (scripts/release.sh makes them), and the tests of what a scaled
# screen changes, at 144 and 192 DPI.
#
#     scripts/test-on-wine.sh 8 [BUILD...]     the machine's own Wine: Wine 8 on Debian 12
#     scripts/test-on-wine.sh 10 [BUILD...]    Debian 13's Wine 10, in a root of its own (made the
#                                              first time)
#
# BUILD is win64 or win32 (the folder under build/); without one, both: every test that starts
# the real program runs against the 64-bit and the 32-bit Tuvo.exe. The release packages are
# checked once (the check itself reads and starts both programs).
# scripts/test.sh builds everything first and runs this for both Wines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export TUVO_WINE=${1:?usage: $0 8|10 [win64|win32...]}
shift
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(win64 win32)
for build in "${builds[@]}"; do
    case $build in
        win64 | win32) [ -f "$root/build/$build/CTestTestfile.cmake" ] ||
            { echo "test-on-wine.sh: build/$build is not built (scripts/build.sh $build)" >&2; exit 2; } ;;
        *) echo "test-on-wine.sh: unknown build $build (win64 or win32)" >&2; exit 2 ;;
    esac
done
bits() { [ "$1" = win32 ] && echo 32-bit || echo 64-bit; }
started=$SECONDS

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$root/build/wineprefix"
wine=$(wine --version)
echo "== $wine: the tests of the real Tuvo.exe"

for build in "${builds[@]}"; do
    tests=$root/build/$build
    # CTest lists a test program's tests by running it, and writes the list into the build
    # folder: one Wine lists them while the other, run by the test command beside it, waits.
    flock "$tests/.test-list.lock" ctest --test-dir "$tests" -N >/dev/null

    echo "== $wine, $(bits "$build"): clicks through the overlays onto a native X program (tests/e2e/clicks_onto_native_program.sh)"
    ctest --test-dir "$tests" --output-on-failure -L native

    echo "== $wine, $(bits "$build"): end-to-end tests under a compositing manager (tests/e2e/under_compositor.sh)"
    ctest --test-dir "$tests" --output-on-failure -L compositor

    echo "== $wine, $(bits "$build"): soak, short (the full soak: scripts/soak.sh)"
    env -u TUVO_SOAK_SCALE ctest --test-dir "$tests" --output-on-failure -L soak
done

echo "== $wine: release packages, unpacked and checked"
"$root/tests/package/check_packages.sh"

# The end-to-end tests (the label e2e: the end-to-end and in-process programs) run from each
# build's test kit, as a person on Windows runs them (tests/kit/run_kit.sh), instead of in the
# build folder: the kit's programs are the test build's, built into the kit by the release
# command. On a desk unlike the other tests': 1366 x 768 at 120 DPI.
wine_session_stop
wine_session_start "$root/build/wineprefix-kit" 1366x768 120
for build in "${builds[@]}"; do
    echo "== $wine, $(bits "$build"): end-to-end tests from the test kit, at 1366 x 768 and 120 DPI (tests/kit/run_kit.sh)"
    "$root/tests/kit/run_kit.sh" "$build"
done

# A presenter's desk: the laptop's screen and a projector, in every layout, changing while Tuvo
# runs (Xorg with its dummy driver instead of Xvfb; each layout with a Wine server of its own).
# The 64-bit build's: where a monitor lies is the same to both.
if [[ " ${builds[*]} " == *" win64 "* ]]; then
    wine_session_stop
    wine_session_start_desk "$root/build/wineprefix"
    echo "== $wine: on two monitors, in four layouts (tests/e2e/on_monitor_layout.sh)"
    ctest --test-dir "$root/build/win64" --output-on-failure -L monitors
    echo "== $wine: a new size of the laptop's screen in the soak (the desk can change it)"
    ctest --test-dir "$root/build/win64" --output-on-failure -L soak -R '^DisplaySize\.'
fi

# A scaled screen: the tests of what the screen's DPI changes, each DPI in a prefix of its own.
scaled_tests='^(Dpi\.|DpiChange\.|LensMagnifier\.|Ribbon\.DrawsTheRedCurve|RibbonDrawing\.TakesThePenWidths)'
for dpi in 144 192; do
    wine_session_stop
    wine_session_start "$root/build/wineprefix-dpi$dpi" 1920x1080 "$dpi"
    for build in "${builds[@]}"; do
        echo "== $wine, $(bits "$build"): at $dpi DPI ($((dpi * 100 / 96)) %), the tests of a scaled screen"
        ctest --test-dir "$root/build/$build" --output-on-failure -L e2e -R "$scaled_tests"
    done
done

echo "== $wine: all passed in $((SECONDS - started)) s"
