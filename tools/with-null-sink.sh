#!/bin/sh
# Runs a command with a private PulseAudio server whose only output is a null sink, so the
# sound tests can record what the program plays without a sound card. The server lives in a
# runtime folder of its own (root has none by default) and is stopped afterwards. Where
# PipeWire is the machine's sound and PulseAudio is not installed, PipeWire's PulseAudio
# service does the same (with-pipewire.sh).
set -e
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v pulseaudio >/dev/null 2>&1 && command -v pipewire-pulse >/dev/null 2>&1; then
  exec sh "$here/with-pipewire.sh" "$@"
fi
XDG_RUNTIME_DIR=$(mktemp -d /tmp/bolicanto-sound.XXXXXX)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
stop_server() {
  pulseaudio --kill 2>/dev/null || true
  # --kill only asks: the server still writes in its folder for a moment.
  tries=0
  while pulseaudio --check 2>/dev/null && [ "$tries" -lt 50 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  rm -rf "$XDG_RUNTIME_DIR"
}
trap stop_server EXIT
sh "$here/start-null-sink.sh"
BOLICANTO_REQUIRE_SOUND=1 "$@"
