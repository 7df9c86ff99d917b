#!/usr/bin/env bash
# Builds the release: Tuvo-<version>-<build>-win64.zip and Tuvo-<version>-<build>-win32.zip, each
# with a stripped Tuvo.exe and the readme for Windows users, the debug information of each program
# beside them (Tuvo-<version>-<build>-<arch>.debug), the test kit of each beside its zip
# (Tuvo-<version>-<build>-<arch>-tests.zip: run-tests.cmd runs the tests on Windows), SHA256SUMS
# and BUILDINFO.txt (build, commit and toolchain), all in build/release/. The build is the commit's
# first ten hex digits, so two builds of one version carry different names
# (cmake/release_package.cmake makes the names). Tuvo.exe is built afresh in build/release-win64
# and build/release-win32, apart from the test builds; the kits hold that same Tuvo.exe, taken
# from the zip, and the test programs of the test builds (build/win64, build/win32), built here
# from the same tree. Two runs on the same commit give the same bytes, wherever the tree is
# (tests/package/check_reproducible.sh shows it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/release

"$root/scripts/setup.sh"

# The only time written into the packages is the commit's: CPack stamps the zip entries with
# SOURCE_DATE_EPOCH, in DOS times that are local time, hence UTC.
# Which build this is, in the names of the files: the commit (a fixed length, the same in every
# clone), marked where the tree differs from it.
if commit=$(git -C "$root" rev-parse HEAD 2>/dev/null); then
    export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
    build=${commit:0:10}
    if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
        echo "release: uncommitted changes: these packages are not those of $commit" >&2
        commit="$commit (with uncommitted changes)"
        build=$build-modified
    fi
elif [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "release: not a git checkout: set SOURCE_DATE_EPOCH to the source's time" >&2
    exit 2
else
    commit="unknown (not a git checkout)"
    build=unknown
fi
export TZ=UTC LC_ALL=C

rm -rf "$out"
mkdir -p "$out"
for arch in win64 win32; do
    case $arch in
        win64) toolchain=mingw-x86_64 ;;
        win32) toolchain=mingw-i686 ;;
    esac
    dir=$root/build/release-$arch
    rm -rf "$dir"  # nothing left over from an earlier build
    cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
        -DTUVO_RELEASE=ON -DTUVO_BUILD="$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j2 >/dev/null
    (cd "$dir" && cpack -B "$dir/cpack" >/dev/null)
    zip=$(echo "$dir"/cpack/Tuvo-*-"$arch".zip)
    # The entries carry the owner's user and group ids: the same zip whoever builds it.
    strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$zip" >/dev/null
    cp "$zip" "$dir/$(basename "$zip" .zip).debug" "$out/"
    # The build's name, Tuvo-<version>-<build>, as the package made it: the other files of the
    # release take theirs from it.
    name=$(basename "$zip" "-$arch.zip")
done

# The test kits. Each holds the Tuvo.exe of its user zip, byte for byte, and what the test build's
# kit-files.txt lists (tests/kit/CMakeLists.txt), in the same folders. The kit is named after the
# user zip, whatever that is named.
"$root/scripts/build.sh" win64 win32 -- tuvo_kit_files >/dev/null
for arch in win64 win32; do
    zip=$(echo "$out"/Tuvo-*-"$arch".zip)
    kit=${zip%.zip}-tests.zip
    build=$root/build/$arch
    stage=$root/build/release-$arch/kit
    rm -rf "$stage"
    mkdir -p "$stage"
    unzip -q "$zip" Tuvo.exe -d "$stage"
    while read -r file; do
        place=${file#"$build"/}
        mkdir -p "$stage/$(dirname "$place")"
        cp "$file" "$stage/$place"
    done <"$build/kit-files.txt"
    # Entries in one order, without the extra fields that carry owners and times.
    (cd "$stage" && find . -type f | sed 's|^\./||' | sort | zip -q -X -D "$kit" -@)
    strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$kit" >/dev/null
done

{
    echo "build: $name"
    echo "commit: $commit"
    echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH"
    echo "toolchain (Debian packages):"
    dpkg-query -W -f '  ${Package} ${Version}\n' \
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
        g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev \
        cmake libarchive13 zlib1g strip-nondeterminism zip
} >"$out/BUILDINFO.txt"
(cd "$out" && sha256sum Tuvo-* >SHA256SUMS)

echo "release: $out"
for arch in win64 win32; do
    echo "  Tuvo.exe of $arch: $(stat -c %s "$root/build/release-$arch/Tuvo.exe") bytes"
done
(cd "$out" && stat -c '  %n: %s bytes' Tuvo-*)
sed 's/^/  /' "$out/SHA256SUMS"
