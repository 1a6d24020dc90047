#!/bin/sh
# Start-up time and peak memory of Bolicanto against a Qt window with one label, from
# process start: on an X server (a private Xvfb) and offscreen.
#   sh tools/bench-startup.sh [build folder] [rounds]
set -e
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
work=$(mktemp -d /tmp/bench-startup.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done

DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$build/bench_startup" "$rounds" --every-window
QT_QPA_PLATFORM=offscreen "$build/bench_startup" "$rounds"
