#!/usr/bin/env bash
# Runs every test: the native unit tests, plain and under AddressSanitizer and UBSan; then, on
# Wine 8 and on Wine 10 side by side (scripts/test-on-wine.sh), the end-to-end tests of the real
# Tuvo.exe in a virtual display, those of the screen under a compositing manager, a short soak
# (the full one is scripts/soak.sh) and the check of the release packages, which it builds first.
# Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"

# Wine 8 is the machine's own; Wine 10 runs in a Debian 13 root of its own, unless the machine's
# own Wine is already 10 or later (then the second half would repeat the first).
logs=$root/build/test-logs
mkdir -p "$logs"
wines=(8)
root_maker=
if ! wine --version | grep -qE '^wine-([1-9][0-9])\.'; then
    wines+=(10)
    # The root is made (the first time) while everything builds: it waits mostly on downloads,
    # the builds on the processor.
    "$root/scripts/debian13-root.sh" make >"$logs/debian13-root.log" 2>&1 &
    root_maker=$!
fi

"$root/scripts/build.sh" native native-asan win64 win32 >/dev/null

echo "== unit tests and the docs check (native)"
ctest --test-dir "$root/build/native" --output-on-failure

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build/native-asan" --output-on-failure

echo "== release packages (scripts/release.sh)"
"$root/scripts/release.sh"

# Everything that runs the real Tuvo.exe, on both implementations of the platform at once: the
# machine's own Wine (Debian 12's Wine 8) and Debian 13's Wine 10 in its root (made above, beside
# the builds; its log is build/test-logs/debian13-root.log). Each half has its own display, prefix
# and Wine server, and its own log in build/test-logs/; while they run, each half's section
# headings and CTest's line per test are shown here, marked with its Wine.
if [ ${#wines[@]} -eq 1 ]; then
    echo "== Wine 10: skipped, the machine's own Wine is $(wine --version)"
elif ! wait "$root_maker"; then
    echo "== Wine 10: the Debian 13 root could not be made; the end of build/test-logs/debian13-root.log:"
    tail -n 40 "$logs/debian13-root.log"
    exit 1
fi
pids=()
stop_halves() { kill "${pids[@]}" 2>/dev/null || true; }
trap stop_halves INT TERM
for n in "${wines[@]}"; do
    "$root/scripts/test-on-wine.sh" "$n" >"$logs/wine$n.log" 2>&1 &
    pids+=($!)
    # The progress: until the half ends, its headings and CTest's result lines.
    tail -n +1 -F --pid=$! "$logs/wine$n.log" 2>/dev/null |
        grep --line-buffered -E '^== |Test +#[0-9]+:|tests passed|tests failed' |
        sed -u "s/^/[Wine $n] /" &
done
failed=()
for i in "${!wines[@]}"; do
    wait "${pids[$i]}" || failed+=("${wines[$i]}")
done
wait  # the progress lines to their end
for n in "${failed[@]}"; do
    echo "== Wine $n: FAILED; the end of its log, build/test-logs/wine$n.log:"
    tail -n 80 "$logs/wine$n.log"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "== failed on Wine ${failed[*]} (logs in build/test-logs/)"
    exit 1
fi
echo "== passed on Wine ${wines[*]}"
