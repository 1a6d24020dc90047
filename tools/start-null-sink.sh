#!/bin/sh
# Starts a private PulseAudio server whose only output is a null sink, in the runtime folder
# $XDG_RUNTIME_DIR, and returns once it answers. Used by with-null-sink.sh, and by the sound
# test that stops the server in the middle of a game and starts it again.
set -e
pulseaudio -D --exit-idle-time=-1 -n --system=false \
  --load="module-null-sink sink_name=bolicanto_null" \
  --load=module-native-protocol-unix 2>/dev/null
# The daemon forks before its socket is ready.
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || { echo "PulseAudio did not start" >&2; exit 1; }
  sleep 0.1
done
# A null sink that nobody asks for a short latency renders two seconds at a time, so a new
# recorder of its monitor would wait that long for its first samples (a sound card keeps
# time of its own). A recorder that asks for 10 ms, for as long as the server runs, and the
# sink woken again once it has asked, keep it rendering in small blocks from now on.
parec --device=bolicanto_null.monitor --latency-msec=10 --raw >/dev/null 2>&1 &
sleep 0.1
pactl suspend-sink bolicanto_null 1
pactl suspend-sink bolicanto_null 0
