#!/usr/bin/env bash
# Runs a test program. With OMBRIX_OWN_DISPLAY set it runs on a virtual X
# server of its own, which it starts and stops: the tests that watch where the
# keyboard focus goes, hold real popup menus, or count a resting window's
# wake-ups then see only their own windows, and need not wait until no other
# GUI test runs on the shared display.
set -euo pipefail

if [ -z "${OMBRIX_OWN_DISPLAY:-}" ]; then
    exec "$@"
fi

dir=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Xvfb picks a free display itself and writes its number once it accepts
# connections, so parallel tests neither race for a number nor connect early.
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$dir/display"; then
    echo "own-display.sh: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
