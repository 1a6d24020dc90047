#!/bin/sh
# Starts PipeWire's PulseAudio service on the PipeWire of with-pipewire.sh, with a null sink
# as the only and default output, and returns once it answers. Used by with-pipewire.sh, and
# by the sound test that stops the server in the middle of a game and starts it again.
set -e
# It leaves its process id in $XDG_RUNTIME_DIR/pulse/pid, as PulseAudio does.
pipewire-pulse >>"$XDG_RUNTIME_DIR/pipewire-pulse.log" 2>&1 &
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "pipewire-pulse did not start:" >&2; cat "$XDG_RUNTIME_DIR/pipewire-pulse.log" >&2; exit 1; }
  sleep 0.1
done
# The sink belongs to the service: made again each time it starts.
pactl load-module module-null-sink sink_name=bolicanto_null >/dev/null
tries=0
until pactl get-default-sink 2>/dev/null | grep -qx bolicanto_null; do
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || { echo "PipeWire has no default sink" >&2; exit 1; }
  sleep 0.1
done
