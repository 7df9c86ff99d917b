#!/usr/bin/env bash
# What a release of the tree is published with: the changelog's section for the version the tree
# builds (the project(Tuvo VERSION ...) line of CMakeLists.txt), for the release's text; and the
# check that a tag names that version, run before anything is built or published.
#
#     scripts/release-notes.sh TAG                the changelog's section for TAG (v<version>)
#     scripts/release-notes.sh --check-tag TAG    fails unless TAG is v<the tree's version>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    echo "usage: $0 [--check-tag] TAG" >&2
    exit 2
}
check_only=false
if [ "${1:-}" = --check-tag ]; then
    check_only=true
    shift
fi
[ $# -eq 1 ] || usage
tag=$1

version=$(sed -nE 's/^project\(Tuvo VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "release-notes: no project(Tuvo VERSION ...) in CMakeLists.txt" >&2; exit 1; }
if [ "$tag" != "v$version" ]; then
    echo "release-notes: the tag $tag does not name the version the tree builds, $version (v$version)" >&2
    exit 1
fi

# The section from its heading "## [<version>] - <date>" to the next heading of its level.
section=$(awk -v heading="## [$version]" '
    index($0, heading) == 1 { inside = 1; next }
    inside && /^## / { exit }
    inside { print }' "$root/CHANGELOG.md")
if [ -z "$(tr -d '[:space:]' <<<"$section")" ]; then
    echo "release-notes: CHANGELOG.md has no section for $version" >&2
    exit 1
fi
$check_only && exit 0
# Without the blank lines that stood between the heading and the text.
sed '/./,$!d' <<<"$section"
