#!/usr/bin/env bash
# Runs a release's test kit as a person on Windows would: the kit's zip (scripts/release.sh makes
# it) unpacked into a fresh folder, run-tests.cmd run through Wine's cmd, on a desk unlike the
# suite's own (1366 x 768 at 120 DPI, in a prefix of its own). Then checks what the kit promises:
# the summary's last line counts the tests and agrees with the exit code, every skip names its
# reason, no program of the kit is left running, the pointer is back where it was, and the
# prefix's drive C: (its system folders among it) and registry are as before but for the
# temporary folders. Fails when a test failed.
#
#     tests/kit/run_kit.sh win64|win32 [WIDTHxHEIGHT DPI]
#
# Uses the Wine session of the test command when there is one, else starts its own. TUVO_WINE
# chooses the Wine (8 or 10), as for every test command. The unpacked kit and its report stay in
# build/kit-wine<8|10>-<arch>/ for a closer look.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
arch=${1:?usage: $0 win64|win32 [WIDTHxHEIGHT DPI]}
size=${2:-1366x768}
dpi=${3:-120}
wine_number=${TUVO_WINE:-8}
work=$root/build/kit-wine$wine_number-$arch

fail() {
    echo "run_kit ($arch, Wine $wine_number): $*" >&2
    exit 1
}

kits=("$root"/build/release/Tuvo-*-"$arch"-tests.zip)
[ ${#kits[@]} = 1 ] && [ -f "${kits[0]}" ] || fail "not one $arch kit in build/release: run scripts/release.sh"
rm -rf "$work"
mkdir -p "$work"
unzip -q "${kits[0]}" -d "$work/kit"

if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    source "$root/scripts/wine-session.sh"
    trap wine_session_stop EXIT
    wine_session_start "$root/build/wineprefix-kit" "$size" "$dpi"
fi

# What the kit may not change: drive C: (the system folders among it) but for the temporary
# folders, and the registry's machine and user halves. Wine writes the registry to its files
# lazily; the export asks its server.
snapshot() {
    local into=$1
    (cd "$WINEPREFIX/drive_c" &&
        find . -iname temp -prune -o -type f -printf '%p %s %T@\n' -o -type d -printf '%p/\n' |
        sort) >"$into.files"
    local half
    for half in hklm hkcu; do
        wine reg export "${half^^}" "$(winepath -w "$into.$half.reg")" /y </dev/null >/dev/null 2>&1
        [ -s "$into.$half.reg" ] || fail "could not export the registry's ${half^^}"
        # Wine makes the keys of its "Temporary System Parameters" the first time a program
        # reads the keyboard's or the mouse's settings: volatile keys, never saved, left out here
        # while empty; a value a program set in one for the session alone still shows.
        iconv -f UTF-16 -t UTF-8 "$into.$half.reg" | tr -d '\r' | awk '
            held != "" { if ($0 != "") print held "\n" $0; held = ""; next }
            index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") == 1 { held = $0; next }
            { print }' >"$into.$half"
    done
}
pointer() { xdotool getmouselocation | cut -d' ' -f1-2; }

# Wine 10's console host writes its defaults into HKCU\Console the first time it opens a console
# window in a prefix (as Tuvo's -D119 trace does); a Windows profile has them from the start. One
# console window, opened and closed, before the first look.
wine start /wait /min cmd /c exit </dev/null >/dev/null 2>&1
snapshot "$work/before"
xdotool mousemove 700 400
pointer_before=$(pointer)
started=$SECONDS
status=0
(cd "$work/kit" && wine cmd /c run-tests.cmd </dev/null >"$work/console.txt" 2>&1) || status=$?
seconds=$((SECONDS - started))
pointer_after=$(pointer)
snapshot "$work/after"

report=$work/kit/report
summary=$report/summary.txt
[ -f "$summary" ] || fail "no report\\summary.txt (the console said: $(tail -n 5 "$work/console.txt"))"
[ -f "$report/desk.txt" ] || fail "no report\\desk.txt"
grep -q -F "${size/x/ x }" "$report/desk.txt" ||
    fail "desk.txt does not give the desk's ${size/x/ x } monitor: $(cat "$report/desk.txt")"
grep -q "scaling $dpi DPI" "$report/desk.txt" || fail "desk.txt does not give $dpi DPI"
last=$(tail -n 1 "$summary")
[[ $last =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed,\ ([0-9]+)\ skipped$ ]] ||
    fail "the summary's last line is not a count: $last"
failed=${BASH_REMATCH[2]}
if [ "$failed" = 0 ] && [ "$status" != 0 ]; then
    fail "the summary says none failed, but run-tests.cmd ended with $status"
fi
if [ "$failed" != 0 ] && [ "$status" = 0 ]; then
    fail "the summary says $failed failed, but run-tests.cmd ended with 0"
fi
! grep -q '^SKIPPED .*(no reason given)$' "$summary" ||
    fail "skips without a reason: $(grep '(no reason given)' "$summary")"

# A program of the kit's (Tuvo.exe, tuvo_kit.exe, a test program) still running in this prefix;
# the other Wine's kit may be running beside this one, in a prefix of its own.
left=
for pid in $(pgrep -i tuvo || true); do
    # (A process gone meanwhile has no environment left to read.)
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -q -x -F "WINEPREFIX=$WINEPREFIX"; then
        left+=" $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)"
    fi
done
[ -z "$left" ] || fail "left running:$left"
[ "$pointer_after" = "$pointer_before" ] ||
    fail "the pointer was at $pointer_before before and is at $pointer_after after"
for part in files hklm hkcu; do
    diff "$work/before.$part" "$work/after.$part" >"$work/changed.$part" ||
        fail "the kit changed the prefix's $part: $(head -n 20 "$work/changed.$part")"
done

echo "run_kit ($arch, Wine $wine_number): $last in $seconds s; skips:"
grep '^SKIPPED ' "$summary" | sed 's/^/  /' || true
[ "$failed" = 0 ] || { sed 's/^/  /' "$summary" >&2; fail "$failed failed"; }
