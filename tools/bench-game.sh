#!/bin/sh
# CPU per draw of a real game under Xvfb: on a null sink (the sound stack at work), and with
# no sound server at all (the game alone).
#   sh tools/bench-game.sh [build folder] [seconds]
set -e
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/bench-game.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$work/display" ]; do
  tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb

echo "with sound (null sink):"
sh "$here/with-null-sink.sh" "$build/bench_game" "$seconds" 2>/dev/null | sed 's/^/  /'
echo "without a sound server:"
XDG_RUNTIME_DIR=$work PULSE_SERVER=unix:$work/none "$build/bench_game" "$seconds" 2>/dev/null | sed 's/^/  /'
