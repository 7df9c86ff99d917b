#!/usr/bin/env bash
# Sourced by the test and run commands: a virtual display (Xvfb, 1920 x 1080; or a desk of several
# monitors, wine_session_start_desk) and a Wine prefix inside the build folder, with a persistent
# Wine server so each program starts in a fraction of a second. wine_session_start exports
# DISPLAY and WINEPREFIX; wine_session_stop ends both.
#
# TUVO_WINE chooses the implementation of the platform: 8 (the default) is the machine's own,
# Debian 12's Wine 8; 10 is Debian 13's Wine 10, run in a root folder of its own
# (scripts/debian13-root.sh) that shares the display and the checkout, with a prefix of its own
# (the given prefix's name with "-wine10" appended). Every command that says wine, wineserver,
# wineboot or winepath after wine_session_start runs the chosen one.
wine_session_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# wine_session_prefix PREFIX MANAGED [DPI]: create the prefix once, and again if it cannot serve
# the Wine installed now (wine_session_serves). MANAGED=N lets Wine place windows itself (no
# window manager on a virtual display; showing a hidden window again is then immediate instead
# of taking about a second). DPI sets the screen's scaling as a user does (96 is 100 %, 144 is
# 150 %), in the two settings Wine reads it from.
wine_session_prefix() {
    local prefix=$1 managed=$2 dpi=${3:-}
    # winebus.sys stays unloaded: Wine's game-controller bus polls in a background service of
    # the prefix (a winedevice.exe) for about 1.2 ms of CPU every 50 ms, which nothing here uses
    # and which would swamp the bench's reading of the Wine server.
    export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys=d"
    local failure
    if [ -f "$prefix/.tuvo-ready-2" ] && ! failure=$(wine_session_serves "$prefix"); then
        echo "wine-session: the prefix $prefix cannot serve $(wine --version 2>&1) ($failure):" \
            "making it again" >&2
        rm -rf --one-file-system "$prefix"
    fi
    if [ ! -f "$prefix/.tuvo-ready-2" ]; then
        mkdir -p "$prefix"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        if [ ! -f "$prefix/system.reg" ]; then
            echo "wine-session: $(wine --version 2>&1) could not make the prefix $prefix" >&2
            return 1
        fi
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
        # A crashing program ends at once instead of waiting in the debugger: without a debugger
        # named here Wine still starts its own, whose crash dialog would wait for a click.
        # (Already gone in a prefix made by an earlier version of this script.)
        wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /f >/dev/null 2>&1 || true
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        wineserver -w
        # Wine draws the caption buttons with its Marlett font, which fontconfig does not offer.
        cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
        touch "$prefix/.tuvo-ready-2"
    fi
    if [ -n "$dpi" ] && [ ! -f "$prefix/.tuvo-dpi-$dpi" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        wineserver -w
        rm -f "$prefix"/.tuvo-dpi-*
        touch "$prefix/.tuvo-dpi-$dpi"
    fi
}

# wine_session_serves PREFIX: whether a prefix made earlier serves the Wine installed now; if
# not, prints what went wrong. A prefix outlives the Wine that made it: one made while that Wine
# had no 32-bit side (on Debian 12 before wine32 was installed, or in a Debian 13 root made
# without it) holds no 32-bit system libraries, and once the 32-bit side is there every program
# fails in it, 64-bit ones too ("wine: could not load kernel32.dll, status c0000135"). A prefix
# that has them serves; one without is tried with a program, which passes where the Wine itself
# has no 32-bit side.
wine_session_serves() {
    local prefix=$1 log
    [ -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ] && return 0
    log=$(mktemp)
    if wine cmd /c exit </dev/null >"$log" 2>&1; then
        rm -f "$log"
        wineserver -k >/dev/null 2>&1 || true
        return 0
    fi
    wineserver -k >/dev/null 2>&1 || true
    grep -m 1 . "$log" || echo "a program in it failed"
    rm -f "$log"
    return 1
}

# wine_session_platform PREFIX: the chosen Wine on the PATH (its root entered, if it has one)
# and the prefix for it.
wine_session_platform() {
    case ${TUVO_WINE:-8} in
        8) WINE_SESSION_PREFIX=$1 ;;
        10)
            "$wine_session_root/scripts/debian13-root.sh" enter || return 1
            case ":$PATH:" in
                *":$wine_session_root/build/debian13-bin:"*) ;;
                *) export PATH="$wine_session_root/build/debian13-bin:$PATH" ;;
            esac
            WINE_SESSION_PREFIX=$1-wine10
            ;;
        *) echo "wine-session: TUVO_WINE is 8 or 10, not ${TUVO_WINE}" >&2; return 1 ;;
    esac
}

# wine_session_display SERVER [ARGUMENTS...]: an X server (Xvfb or Xorg) that picks a free
# display number itself and writes it to descriptor 3; exports DISPLAY once it is up.
wine_session_display() {
    local numberfile
    numberfile=$(mktemp)
    "$@" -displayfd 3 3>"$numberfile" >/dev/null 2>&1 &
    WINE_SESSION_X_PID=$!
    local i
    for i in $(seq 1 400); do
        [ -s "$numberfile" ] && break
        kill -0 "$WINE_SESSION_X_PID" 2>/dev/null || break
        sleep 0.05
    done
    local n
    n=$(tr -dc '0-9' <"$numberfile")
    rm -f "$numberfile"
    if [ -z "$n" ]; then
        echo "wine-session: the X server did not start ($1)" >&2
        return 1
    fi
    export DISPLAY=":$n"
}

# wine_session_wine PREFIX [DPI]: the prefix made, and Wine's server running for it.
wine_session_wine() {
    wine_session_prefix "$1" N "${2:-}"
    # The libraries Tuvo binds or imports that are not known libraries on every Windows, found as
    # Windows finds them: a library file where the search looks (the tests' stand-in magnifier in
    # the system folder, a planted one beside the program) wins over Wine's built-in one; where
    # none lies, Wine's own is loaded as before. (Not shcore.dll or version.dll: Wine's own
    # shell32 and comctl32 import them, and would take a planted one, at every start of any
    # program, before the program's first step.)
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;magnification,dwmapi,gdiplus,comctl32=n,b"
    # The prefix is the tests' own: they may put their stand-in Magnification.dll into its system
    # folder for the length of a test (tests/e2e/harness/magnifier_standin.h). Nowhere else do
    # they touch a system folder.
    export TUVO_STANDIN_IN_SYSTEM_FOLDER=1
    wine_session_server
}

# wine_session_server: a persistent Wine server, so each program starts in a fraction of a
# second, with Wine's own background services started now. Neither the server nor the services
# may hold the caller's output: they outlive the command that started them (a test among them),
# and whoever reads that output would wait for them forever. Wine reads the list of monitors once
# per server: a server already running is ended first, so that a desk changed while no Wine
# program ran is seen.
wine_session_server() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# wine_session_start PREFIX [WIDTHxHEIGHT [DPI]]: a virtual display of one screen (Xvfb).
wine_session_start() {
    wine_session_platform "$1" || return 1
    local prefix=$WINE_SESSION_PREFIX size=${2:-1920x1080} dpi=${3:-}
    wine_session_display Xvfb -screen 0 "${size}x24" -nolisten tcp || return 1
    wine_session_wine "$prefix" "$dpi"
}

# wine_session_start_desk PREFIX: a desk of several monitors that can change while programs
# run: Xorg with its dummy video driver, whose outputs DUMMY0 (the laptop's screen) and DUMMY1 (a
# projector) xrandr lays out (wine_session_desk_layout; tests/e2e/on_monitor_layout.sh changes the
# layout for each test), first the projector right of the laptop. Xvfb cannot: its screens all lie
# at (0, 0). Xorg needs root (or sudo). Its configuration and log are named after the Wine, as the
# test command runs a desk for each at once.
wine_session_start_desk() {
    wine_session_platform "$1" || return 1
    local prefix=$WINE_SESSION_PREFIX
    local sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    local desk=$wine_session_root/build/xorg-desk-wine${TUVO_WINE:-8}
    mkdir -p "$wine_session_root/build"
    cat >"$desk.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2160
    EndSubSection
EndSection
CONF
    wine_session_display "${sudo_cmd[@]}" Xorg -config "$desk.conf" -logfile "$desk.log" \
        -noreset -nolisten tcp -novtswitch -sharevts || return 1
    # The projector's mode is one the server knows but does not offer that output by itself.
    xrandr --addmode DUMMY1 1280x720 2>/dev/null || true
    wine_session_desk_layout right-of
    wine_session_wine "$prefix"
}

# wine_session_desk_layout LAYOUT: the desk's two monitors laid out, the laptop's screen
# (DUMMY0, 1920 x 1080, primary, at the origin) and the projector (DUMMY1, 1280 x 720) right-of,
# left-of (at negative x) or above it (at negative y), or mirrored (both show the same picture, the
# laptop's screen at the projector's 1280 x 720). Sets WINE_SESSION_PROJECTOR_PLACE, the xrandr
# arguments that put the projector back where the layout has it.
wine_session_desk_layout() {
    local laptop_mode=1920x1080
    case $1 in
        right-of | left-of | above) WINE_SESSION_PROJECTOR_PLACE=(--"$1" DUMMY0) ;;
        mirrored) laptop_mode=1280x720 WINE_SESSION_PROJECTOR_PLACE=(--same-as DUMMY0) ;;
        *) echo "wine-session: no desk layout $1" >&2; return 2 ;;
    esac
    xrandr --output DUMMY0 --mode "$laptop_mode" --pos 0x0 --primary \
        --output DUMMY1 --mode 1280x720 "${WINE_SESSION_PROJECTOR_PLACE[@]}" &&
        wine_session_desk_settle
}

# wine_session_desk_settle: Wine reads an output just switched on as disconnected until a full
# query has run.
wine_session_desk_settle() { xrandr --query >/dev/null; }

wine_session_stop() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "${WINE_SESSION_X_PID:-}" ]; then
        kill "$WINE_SESSION_X_PID" >/dev/null 2>&1 || true
        wait "$WINE_SESSION_X_PID" 2>/dev/null || true
        unset WINE_SESSION_X_PID
    fi
    if [ "${TUVO_WINE:-8}" = 10 ]; then
        "$wine_session_root/scripts/debian13-root.sh" leave || true
    fi
}
