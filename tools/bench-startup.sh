#!/bin/sh
# Start-up time and peak memory of Bolicanto against a Qt window with one label, from
# process start: on an X server (a private Xvfb) and offscreen, and on the X server again with
# every core and the disk kept busy (stress-ng, where it is installed); then, on the X server
# with a private sound server, the resident memory once up and in a whole game, side by side.
#   sh tools/bench-startup.sh [build folder] [rounds]
set -e
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
work=$(mktemp -d /tmp/bench-startup.XXXXXX)
stress=""
trap 'kill "$xvfb" $stress 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"

QT_QPA_PLATFORM=xcb "$build/bench_startup" "$rounds" --every-window
QT_QPA_PLATFORM=offscreen "$build/bench_startup" "$rounds"
if command -v stress-ng >/dev/null 2>&1; then
  echo "with every core and the disk busy:"
  stress-ng --cpu 0 --hdd 1 --hdd-bytes 256M --temp-path "$work" -q >/dev/null 2>&1 &
  stress=$!
  sleep 2
  QT_QPA_PLATFORM=xcb "$build/bench_startup" "$rounds"
  kill "$stress"
  wait "$stress" 2>/dev/null || true
  stress=""
else
  echo "stress-ng is not installed: no run with the machine busy (apt install stress-ng)"
fi
QT_QPA_PLATFORM=xcb sh "$(dirname "$0")/with-null-sink.sh" "$build/bench_startup" "$(( (rounds + 2) / 3 ))" --memory
