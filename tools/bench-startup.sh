#!/bin/sh
# Start-up time and peak memory of Bolicanto against a Qt window with one label, from
# process start: on an X server (a private Xvfb) and offscreen; then, on the X server with a
# private sound server, the resident memory once up and in a whole game, side by side.
#   sh tools/bench-startup.sh [build folder] [rounds]
set -e
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
work=$(mktemp -d /tmp/bench-startup.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"

QT_QPA_PLATFORM=xcb "$build/bench_startup" "$rounds" --every-window
QT_QPA_PLATFORM=offscreen "$build/bench_startup" "$rounds"
QT_QPA_PLATFORM=xcb sh "$(dirname "$0")/with-null-sink.sh" "$build/bench_startup" "$(( (rounds + 2) / 3 ))" --memory
