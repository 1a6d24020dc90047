#!/bin/sh
# Runs a command with a private PulseAudio server whose only output is a null sink, so the
# sound tests can record what the program plays without a sound card. The server lives in a
# runtime folder of its own (root has none by default) and is stopped afterwards.
set -e
XDG_RUNTIME_DIR=$(mktemp -d /tmp/bolicanto-sound.XXXXXX)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -D --exit-idle-time=-1 -n --system=false \
  --load="module-null-sink sink_name=bolicanto_null" \
  --load=module-native-protocol-unix 2>/dev/null
trap 'pulseaudio --kill 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# The daemon forks before its socket is ready.
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || { echo "PulseAudio did not start" >&2; exit 1; }
  sleep 0.1
done
BOLICANTO_REQUIRE_SOUND=1 "$@"
