#!/usr/bin/env bash
# Debian 13 ("trixie") with its Wine 10, 64- and 32-bit, in a root folder of the project's own,
# for running the tests on a second implementation of the platform (scripts/wine-session.sh with
# TUVO_WINE=10). Made from Debian's packages with debootstrap into build/debian13 the first time,
# reused after.
#
#     scripts/debian13-root.sh make    make the root if it is not there (as root, or with sudo)
#     scripts/debian13-root.sh enter   share the display and the checkout with it (bind mounts)
#     scripts/debian13-root.sh leave   undo what enter did
#
# Inside the root the checkout has the same path as outside, so a path means the same to Wine 10
# as to everything else; build/debian13-bin/ holds wine, wineserver, wineboot and winepath, that
# run Wine 10 inside the root, for putting first on the PATH.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build/debian13
bin=$root/build/debian13-bin
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# The Debian mirror the machine's own apt uses.
mirror() {
    local uri
    uri=$(grep -hoE '^(URIs:|deb) +https?://[^ ]+/debian/?( |$)' \
        /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        head -n 1 | awk '{print $2}')
    echo "${uri:-http://deb.debian.org/debian}"
}

make_root() {
    [ -f "$dir/.tuvo-ready" ] || make_base
    [ -f "$dir/.tuvo-ready-32" ] || add_32_bit_side
}

# Debian 13 with Wine 10's 64-bit side.
make_base() {
    echo "debian13-root: making Debian 13 with Wine 10 in $dir" >&2
    local started=$SECONDS
    # A half-made root may still share the checkout: never remove through a mount.
    leave_root
    "${sudo_cmd[@]}" rm -rf --one-file-system "$dir"
    mkdir -p "$dir"
    "${sudo_cmd[@]}" debootstrap --variant=minbase trixie "$dir" "$(mirror)" >/dev/null
    "${sudo_cmd[@]}" cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # Wine as a user installs it, with what it recommends: its fonts and the X extensions its
    # display driver uses. The Japanese font is the one the machine's own setup adds.
    in_root '
        apt-get update -qq &&
        apt-get install -y -qq wine wine64 libwine fonts-ipafont-gothic >/dev/null'
    check_wine || return 1
    "${sudo_cmd[@]}" touch "$dir/.tuvo-ready"
    echo "debian13-root: made in $((SECONDS - started)) s" >&2
}

# Wine 10's 32-bit side, for the 32-bit build: Debian's i386 architecture and wine32. A root
# made before the tests ran the 32-bit build has the 64-bit side alone; it is completed here.
add_32_bit_side() {
    echo "debian13-root: adding Wine 10's 32-bit side (wine32:i386) in $dir" >&2
    local started=$SECONDS
    in_root '
        dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
        apt-get update -qq &&
        apt-get install -y -qq wine32:i386 >/dev/null'
    [ -x "$dir/usr/lib/wine/wine" ] || {
        echo "debian13-root: no 32-bit Wine in $dir after installing wine32:i386" >&2
        return 1
    }
    check_wine || return 1
    "${sudo_cmd[@]}" touch "$dir/.tuvo-ready-32"
    echo "debian13-root: 32-bit side added in $((SECONDS - started)) s" >&2
}

# in_root SCRIPT: runs the shell script as root inside the root, with /proc and /dev mounted.
in_root() {
    mount_system
    "${sudo_cmd[@]}" chroot "$dir" /bin/sh -c "export DEBIAN_FRONTEND=noninteractive; $1" 2>&1 |
        grep -vE 'posix_openpt|invoke-rc.d' >&2 || true
    unmount_system
}

check_wine() {
    local version
    mount_system
    version=$("${sudo_cmd[@]}" chroot "$dir" /usr/bin/wine --version 2>/dev/null) || true
    unmount_system
    [ -n "$version" ] || { echo "debian13-root: Wine does not run in $dir" >&2; return 1; }
    echo "debian13-root: $version" >&2
}

# bind_mount SOURCE: SOURCE at the same path inside the root, once.
bind_mount() {
    local source=$1 target=$dir$1
    mkdir -p "$target"
    mountpoint -q "$target" || "${sudo_cmd[@]}" mount --bind "$source" "$target"
}

unmount() {
    local target=$dir$1
    ! mountpoint -q "$target" || "${sudo_cmd[@]}" umount -l "$target"
}

mount_system() {
    mountpoint -q "$dir/proc" || "${sudo_cmd[@]}" mount -t proc proc "$dir/proc"
    bind_mount /dev
    bind_mount /dev/shm
    bind_mount /dev/pts
}

unmount_system() {
    unmount /dev/pts
    unmount /dev/shm
    unmount /dev
    ! mountpoint -q "$dir/proc" || "${sudo_cmd[@]}" umount -l "$dir/proc"
}

# The commands Wine 10 is run with from outside: each enters the root in the caller's folder
# (the same path inside), with the caller's environment (display, prefix, overrides).
make_bin() {
    mkdir -p "$bin"
    local command
    for command in wine wineserver wineboot winepath; do
        cat >"$bin/$command" <<WRAPPER
#!/bin/sh
# Wine 10 of the Debian 13 root (scripts/debian13-root.sh), run in the caller's folder.
exec ${sudo_cmd[*]} chroot "$dir" /bin/sh -c 'cd "\$0" 2>/dev/null || cd /; exec /usr/bin/$command "\$@"' "\$PWD" "\$@"
WRAPPER
        chmod +x "$bin/$command"
    done
}

leave_root() {
    unmount "$root"
    unmount /tmp/.X11-unix
    unmount_system
}

case ${1:-} in
    make) make_root ;;
    enter)
        make_root
        mount_system
        bind_mount /tmp/.X11-unix
        bind_mount "$root"
        make_bin
        ;;
    leave) leave_root ;;
    *) echo "usage: $0 make|enter|leave" >&2; exit 2 ;;
esac
