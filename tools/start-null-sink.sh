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
