#!/usr/bin/env bash
# Checks the functions the programs import against the reviewed list beside this script
# (imports.txt): every import is listed, every listed function is still imported by one of the
# programs, and none needs a Windows newer than Vista. And the libraries they come from against
# import_libraries.txt: each is one the system never looks for beside the program. Run by
# check_packages.sh on the programs in the zips; by hand on any build:
#
#     tests/package/check_imports.sh PROGRAM...    e.g. build/win64/Tuvo.exe build/win32/Tuvo.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$here/imports.txt
libraries=$here/import_libraries.txt
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }

# "library function" per imported function, the library in lower case. The 64-bit objdump reads
# 32-bit programs too.
imports_of() {
    x86_64-w64-mingw32-objdump -p "$1" | awk '
        /DLL Name:/ { dll = tolower($3); next }
        /^$/ { dll = "" }
        dll != "" && $1 ~ /^[0-9a-f]+$/ && NF == 3 { print dll, $3 }'
}

failed=0
mismatch() {
    echo "check_imports: $*" >&2
    failed=1
}

imported=$(for program in "$@"; do
    imports_of "$program" | sed "s|\$| $(basename "$(dirname "$program")")/$(basename "$program")|"
done | sort)
[ -n "$imported" ] || { echo "check_imports: no imports read from $*" >&2; exit 1; }
listed=$(grep -v '^#' "$list" | awk 'NF { print $1, $2, $3 }' | sort)

while read -r dll function program; do
    grep -q "^$dll $function " <<<"$listed" ||
        mismatch "$program imports $dll $function, which $list does not list:" \
            "add it with the oldest Windows its documentation names"
done <<<"$imported"
while read -r dll function oldest; do
    grep -q "^$dll $function " <<<"$imported" ||
        mismatch "$list lists $dll $function, which no program imports any more: remove it"
    case $oldest in
        2000 | XP | XP-SP1 | Vista) ;;
        *) mismatch "$dll $function needs Windows $oldest: Tuvo would not start on Windows Vista" ;;
    esac
done <<<"$listed"

# The libraries: each imported one listed with where the system takes it from, and an assembly
# named by the manifest of every program that imports from it.
reviewed=$(grep -v '^#' "$libraries" | awk 'NF { print $1, $2 }' | sort)
while read -r dll program; do
    from=$(awk -v dll="$dll" '$1 == dll { print $2 }' <<<"$reviewed")
    case $from in
        known) ;;
        assembly:*)
            grep -aq "name=\"${from#assembly:}\"" "$program" ||
                mismatch "$program imports $dll from assembly ${from#assembly:}," \
                    "which its manifest does not name: the system would search for $dll"
            ;;
        *) mismatch "$program imports $dll, which $libraries does not list: a library planted" \
            "beside the program under that name would be loaded before its first step;" \
            "bind it at run time from the system folder (framework/dynamic_library.h)" ;;
    esac
done < <(for program in "$@"; do
    imports_of "$program" | awk -v p="$program" '{ print $1, p }'
done | sort -u)
while read -r dll from; do
    grep -q "^$dll " <<<"$imported" ||
        mismatch "$libraries lists $dll, which no program imports any more: remove it"
done <<<"$reviewed"
[ $failed = 0 ] || exit 1
echo "check_imports: $(wc -l <<<"$listed") imported functions, none newer than Windows Vista," \
    "from $(wc -l <<<"$reviewed") libraries the system never looks for beside the program"
