#!/bin/sh
# CPU per draw of a real game under Xvfb: on a null sink of PulseAudio and of PipeWire (the
# sound stack at work, the server's own CPU included), and with no sound server at all (the
# game alone).
#   sh tools/bench-game.sh [build folder] [seconds] [--sala]    (--sala: with the hall board)
set -e
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/bench-game.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$here/xvfb.sh"
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb

echo "with sound (null sink):"
sh "$here/with-null-sink.sh" "$build/bench_game" "$seconds" ${3:-} 2>/dev/null | sed 's/^/  /'
echo "with sound (PipeWire, null sink):"
sh "$here/with-pipewire.sh" "$build/bench_game" "$seconds" ${3:-} 2>/dev/null | sed 's/^/  /' || echo "  (PipeWire not installed)"
echo "without a sound server:"
XDG_RUNTIME_DIR=$work PULSE_SERVER=unix:$work/none "$build/bench_game" "$seconds" ${3:-} 2>/dev/null | sed 's/^/  /'
