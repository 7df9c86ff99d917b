#!/usr/bin/env bash
# Configures and builds both sides: build/native (portable core, unit tests, benchmarks),
# build/native-asan (the unit tests under AddressSanitizer and UBSan; built when named),
# build/win64 and build/win32 (Tuvo.exe and the Windows test programs, 64- and 32-bit; the
# release packages' check and the performance programs come from build/win64 alone).
#
#     scripts/build.sh [SIDE...] [-- TARGET...]    the named targets only (default: everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

sides=()
targets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    sides+=("$1")
    shift
done
[ $# -eq 0 ] || { shift; targets=(--target "$@"); }
[ ${#sides[@]} -gt 0 ] || sides=(native win64 win32)

# One build of a folder at a time: the test command's two Wines may both ask for one at once.
# A folder is configured once; after that the build configures it again itself when a CMake file
# changed. (Configuring again each time would rewrite the files that tell CTest how to list the
# tests, and have it list them again, by running each test program, at its next start.)
configure_and_build() {
    local dir=$1
    shift
    mkdir -p "$root/build"
    (
        flock 9
        [ -f "$root/build/$dir/CMakeCache.txt" ] ||
            cmake -S "$root" -B "$root/build/$dir" "$@" >/dev/null
        cmake --build "$root/build/$dir" -j"$jobs" "${targets[@]}"
    ) 9>"$root/build/.$dir.lock"
}

for side in "${sides[@]}"; do
    case $side in
        native) configure_and_build native ;;
        native-asan) configure_and_build native-asan -DTUVO_SANITIZE=ON ;;
        win64) configure_and_build win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" ;;
        win32) configure_and_build win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" ;;
        *) echo "build.sh: unknown side $side" >&2; exit 2 ;;
    esac
done
