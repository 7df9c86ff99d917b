#!/usr/bin/env bash
# Checks the release in build/release (scripts/release.sh makes it): SHA256SUMS holds; both zips
# are named Tuvo-<version>-<build>-<arch> with one build, which BUILDINFO.txt and the first line of
# each readme name, and the build is the first ten hex digits of the commit BUILDINFO.txt gives;
# each zip opens and holds exactly Tuvo.exe, README.txt and LICENSE.txt, and the test kit beside
# it (<zip>-tests.zip) opens and holds the same Tuvo.exe, run-tests.cmd and the kit's programs;
# each program is stripped, of its machine type, carries no time stamp and no build path, and
# links the debug file kept beside the zips; the readme and the licence have CRLF line ends, the readme names the licence,
# and the licence is the tree's LICENSE; both programs import only functions of the reviewed list
# in imports.txt, none newer than Windows Vista, from libraries of the reviewed list in
# import_libraries.txt, none the system would look for beside the program (check_imports.sh).
# Then, under Wine, each program (64- and 32-bit) starts, shows the panel, switches a mode and
# shows its version, and both programs' version blocks carry the version the zips are named with.
# Uses the Wine session of the test command when there is one, else starts its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
release=$root/build/release
# The unpacked programs, one folder per Wine: the test command checks on both at once.
work=$root/build/package-check-wine${TUVO_WINE:-8}

fail() {
    echo "check_packages: $*" >&2
    exit 1
}

# u32 FILE OFFSET: the little-endian 32-bit number at OFFSET.
u32() { od -An -tu4 -j"$2" -N4 "$1" | tr -d ' '; }

check_program() {
    local arch=$1 exe=$2 debug=$3 tools format
    case $arch in
        win64) tools=x86_64-w64-mingw32 format=pei-x86-64 ;;
        win32) tools=i686-w64-mingw32 format=pei-i386 ;;
    esac
    "$tools-objdump" -f "$exe" | grep -q "file format $format" ||
        fail "$arch: Tuvo.exe is not $format"
    ! "$tools-objdump" -h "$exe" | grep -q '\.debug_' ||
        fail "$arch: Tuvo.exe carries debug information"
    "$tools-objdump" -h "$debug" | grep -q '\.debug_info' ||
        fail "$arch: $(basename "$debug") has no debug information"
    local header
    header=$(u32 "$exe" 60)
    [ "$(u32 "$exe" $((header + 8)))" = 0 ] || fail "$arch: Tuvo.exe carries a link time"
    for file in "$exe" "$debug"; do
        ! grep -q -a -F "$root" "$file" || fail "$arch: $(basename "$file") names $root"
    done

    # The debug link: the debug file's name, then its CRC-32 in the last four bytes.
    local link=$work/$arch.debuglink
    "$tools-objcopy" --dump-section .gnu_debuglink="$link" "$exe" "$link.exe"
    [ "$(tr '\0' '\n' <"$link" | head -n 1)" = "$(basename "$debug")" ] ||
        fail "$arch: Tuvo.exe does not link $(basename "$debug")"
    [ "$(printf '%08x' "$(u32 "$link" $(($(stat -c %s "$link") - 4)))")" = "$(crc32 "$debug")" ] ||
        fail "$arch: the debug link's checksum is not that of $(basename "$debug")"
}

check_texts() {
    local arch=$1 folder=$2 version=$3 build=$4 text
    for text in README.txt LICENSE.txt; do
        [ "$(grep -c $'\r$' "$folder/$text")" = "$(wc -l <"$folder/$text")" ] ||
            fail "$arch: $text has lines without CRLF"
    done
    head -n 1 "$folder/README.txt" | tr -d '\r' | grep -q -F -x \
        "Tuvo $version, the ${arch#win}-bit build, from commit $build" ||
        fail "$arch: README.txt's first line does not name version $version and build $build"
    grep -q -F "LICENSE.txt" "$folder/README.txt" ||
        fail "$arch: README.txt does not name LICENSE.txt"
    tr -d '\r' <"$folder/LICENSE.txt" | cmp -s - "$root/LICENSE" ||
        fail "$arch: LICENSE.txt is not the tree's LICENSE"
}

[ -f "$release/SHA256SUMS" ] || fail "no release in $release: run scripts/release.sh first"
(cd "$release" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not hold"

# The build's name, Tuvo-<version>-<build>: the commit, which BUILDINFO.txt gives in full.
name=$(sed -n 's/^build: //p' "$release/BUILDINFO.txt")
commit=$(sed -n 's/^commit: //p' "$release/BUILDINFO.txt")
version=${name#Tuvo-}
version=${version%%-*}
build=${name#Tuvo-"$version"-}
[[ $version =~ ^[0-9]+(\.[0-9]+){3}$ ]] || fail "BUILDINFO.txt names no build Tuvo-<version>-<build>"
case $commit in
    *"(with uncommitted changes)") [ "$build" = "${commit:0:10}-modified" ] ;;
    "unknown (not a git checkout)") [ "$build" = unknown ] ;;
    *) [ "$build" = "${commit:0:10}" ] ;;
esac || fail "the build $build is not the commit BUILDINFO.txt gives: $commit"

for arch in win64 win32; do
    zips=("$release"/Tuvo-*-"$arch".zip)
    [ ${#zips[@]} = 1 ] && [ -f "${zips[0]}" ] || fail "not one $arch zip in $release"
    [ "$(basename "${zips[0]}")" = "$name-$arch.zip" ] ||
        fail "$(basename "${zips[0]}") is not named after the build, $name"

    unzip -tq "${zips[0]}" >/dev/null || fail "$name-$arch.zip does not open"
    contents=$(zipinfo -1 "${zips[0]}" | sort | tr '\n' ' ')
    [ "$contents" = "LICENSE.txt README.txt Tuvo.exe " ] || fail "$name-$arch.zip holds: $contents"
    rm -rf "${work:?}/$arch"
    mkdir -p "$work"
    unzip -q "${zips[0]}" -d "$work/$arch"

    check_program "$arch" "$work/$arch/Tuvo.exe" "$release/$name-$arch.debug"
    check_texts "$arch" "$work/$arch" "$version" "$build"

    # The test kit beside the zip runs the very program the zip holds.
    kit=$release/$name-$arch-tests.zip
    [ -f "$kit" ] || fail "no test kit $name-$arch-tests.zip"
    unzip -tq "$kit" >/dev/null || fail "$name-$arch-tests.zip does not open"
    for file in run-tests.cmd tuvo_kit.exe tuvo_e2e.exe tuvo_inprocess.exe; do
        zipinfo -1 "$kit" "$file" >/dev/null 2>&1 || fail "$name-$arch-tests.zip holds no $file"
    done
    cmp -s <(unzip -p "$kit" Tuvo.exe) "$work/$arch/Tuvo.exe" ||
        fail "the Tuvo.exe of $name-$arch-tests.zip is not the one of $name-$arch.zip"
    echo "check_packages: $name-$arch.zip: $(stat -c %s "${zips[0]}") bytes, Tuvo.exe" \
        "$(stat -c %s "$work/$arch/Tuvo.exe") bytes"
done

# Both programs import nothing that Windows Vista lacks, by the reviewed list of their imports,
# and nothing the system would look for beside them.
"$root/tests/package/check_imports.sh" "$work/win64/Tuvo.exe" "$work/win32/Tuvo.exe" ||
    fail "the programs' imports do not agree with imports.txt and import_libraries.txt"

"$root/scripts/build.sh" win64 >/dev/null  # the test program
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    source "$root/scripts/wine-session.sh"
    trap wine_session_stop EXIT
    wine_session_start "$root/build/wineprefix"
fi
TUVO_PACKAGE_VERSION=$version \
    TUVO_PACKAGE_WIN64=$(winepath -w "$work/win64/Tuvo.exe") \
    TUVO_PACKAGE_WIN32=$(winepath -w "$work/win32/Tuvo.exe") \
    wine "$root/build/win64/tuvo_package_test.exe"
