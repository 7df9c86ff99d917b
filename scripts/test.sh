#!/usr/bin/env bash
# Runs every test: the native unit tests, plain and under AddressSanitizer and UBSan; then, on
# Wine 8 and on Wine 10 (scripts/test-on-wine.sh), the end-to-end tests of the real Tuvo.exe in
# a virtual display, those of the screen under a compositing manager, a short soak (the full
# one is scripts/soak.sh) and the check of the release packages, which it builds first.
# Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" native native-asan win64 win32 >/dev/null

echo "== unit tests and the docs check (native)"
ctest --test-dir "$root/build/native" --output-on-failure

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build/native-asan" --output-on-failure

echo "== release packages (scripts/release.sh)"
"$root/scripts/release.sh"

# Everything that runs the real Tuvo.exe, on both implementations of the platform: the
# machine's own Wine (Debian 12's Wine 8), then Debian 13's Wine 10 in a root of its own
# (made from Debian's packages the first time, about a minute). On a machine whose own Wine
# is already 10 or later the second run would repeat the first.
"$root/scripts/test-on-wine.sh" 8
if wine --version | grep -qE '^wine-([1-9][0-9])\.'; then
    echo "== Wine 10: skipped, the machine's own Wine is $(wine --version)"
else
    "$root/scripts/test-on-wine.sh" 10
fi
