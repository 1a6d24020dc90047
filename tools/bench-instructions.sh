#!/bin/sh
# Instructions the program runs per draw, counted by valgrind's callgrind over a fixed number
# of settled draws of a real game under Xvfb: on a null sink (PulseAudio), and with no sound
# server at all. Counts do not depend on the machine's load, as times do.
#   sh tools/bench-instructions.sh [build folder] [draws] [--sala]
# Callgrind zeroes the counts of the calling thread alone, so a dump after the draws also
# holds what Qt's worker threads did since the program began. Two games, one with `draws`
# and one with three times as many, cancel that out: all threads' instructions in the extra
# draws, divided by their number.
set -e
build=$(cd "${1:-build}" && pwd)
draws=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/bench-instructions.XXXXXX)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$here/xvfb.sh"
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb

# Instructions of all threads up to the dump the program asks for after its last draw.
instructions() {
  rm -f "$work"/callgrind.out.*
  BENCH_DRAWS=$1
  shift
  BENCH_DRAWS=$BENCH_DRAWS "$@" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out.%p" \
    "$build/bench_game" 600 ${sala:-} >/dev/null 2>&1
  grep -h '^summary:' "$work"/callgrind.out.*.1 | awk '{print $2}'
}
count() {
  few=$(instructions "$draws" "$@")
  many=$(instructions $((3 * draws)) "$@")
  echo "  instructions-per-draw $(((many - few) / (2 * draws)))"
}
sala=${3:-}
echo "with sound (null sink):"
count sh "$here/with-null-sink.sh"
echo "without a sound server:"
count env XDG_RUNTIME_DIR="$work" PULSE_SERVER="unix:$work/none"
