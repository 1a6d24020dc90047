#!/bin/sh
# Instructions the program runs per draw, counted by valgrind's callgrind over a fixed number
# of settled draws of a real game under Xvfb: on a null sink (PulseAudio), and with no sound
# server at all. Counts do not depend on the machine's load, as times do.
#   sh tools/bench-instructions.sh [build folder] [draws] [--sala]
set -e
build=$(cd "${1:-build}" && pwd)
draws=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/bench-instructions.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$here/xvfb.sh"
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb BENCH_DRAWS=$draws

count() {
  # The dump the program asks for after its last draw holds those draws alone.
  rm -f "$work"/callgrind.out.*
  "$@" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out.%p" \
    "$build/bench_game" 600 ${sala:-} >/dev/null 2>&1
  total=$(grep -h '^summary:' "$work"/callgrind.out.*.1 | awk '{print $2}')
  echo "  instructions-per-draw $((total / draws))"
}
sala=${3:-}
echo "with sound (null sink):"
count sh "$here/with-null-sink.sh"
echo "without a sound server:"
count env XDG_RUNTIME_DIR="$work" PULSE_SERVER="unix:$work/none"
