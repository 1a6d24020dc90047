#!/bin/sh
# Runs a command with a private PulseAudio server whose only output is a null sink, so the
# sound tests can record what the program plays without a sound card. The server lives in a
# runtime folder of its own (root has none by default) and is stopped afterwards.
set -e
XDG_RUNTIME_DIR=$(mktemp -d /tmp/bolicanto-sound.XXXXXX)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
trap 'pulseaudio --kill 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
sh "$(dirname "$0")/start-null-sink.sh"
BOLICANTO_REQUIRE_SOUND=1 "$@"
