#!/bin/sh
# Runs a command with a private PipeWire sound server (pipewire, wireplumber and its
# PulseAudio service, pipewire-pulse) whose only output is a null sink, the way the desktop
# of Debian 12 plays sound: the sound tests and benchmarks run on it as on with-null-sink.sh.
# The processes live in a runtime folder and a D-Bus session of their own, and are listed in
# $XDG_RUNTIME_DIR/bolicanto-server-pids; all of it goes afterwards.
set -e
here=$(cd "$(dirname "$0")" && pwd)
for tool in pipewire wireplumber pipewire-pulse dbus-run-session pactl; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/install-deps.sh installs PipeWire)" >&2
    exit 77
  fi
done
if [ -z "$BOLICANTO_PIPEWIRE_INSIDE" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/bolicanto-pipewire.XXXXXX)
  # What the session manager keeps (each stream's volume and mute) stays in there too,
  # never in the user's own folders.
  XDG_STATE_HOME=$XDG_RUNTIME_DIR/state
  XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
  export XDG_RUNTIME_DIR XDG_STATE_HOME XDG_CONFIG_HOME
  chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  BOLICANTO_PIPEWIRE_INSIDE=1 dbus-run-session -- sh "$here/with-pipewire.sh" "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$status"
fi

unset PULSE_SERVER
pipewire >"$XDG_RUNTIME_DIR/pipewire.log" 2>&1 &
pids=$!
# The service may have been started again meanwhile: its pid is read at the end.
trap 'kill $pids $(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null) 2>/dev/null || true' EXIT
# The session manager and the PulseAudio service once the core's socket is there.
tries=0
until [ -S "$XDG_RUNTIME_DIR/pipewire-0" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 50 ] || { echo "PipeWire did not start" >&2; exit 1; }
  sleep 0.1
done
# Without systemd (a container, a chroot) the session manager's Bluetooth part finds no
# seat monitor and takes the whole manager down with it: the null sink needs no Bluetooth.
mkdir -p "$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d"
echo 'bluez_monitor.properties["with-logind"] = false' \
  >"$XDG_CONFIG_HOME/wireplumber/bluetooth.lua.d/60-no-seat-monitor.lua"
wireplumber >"$XDG_RUNTIME_DIR/wireplumber.log" 2>&1 &
pids="$pids $!"
sh "$here/start-pipewire-pulse.sh"
echo "$pids $(cat "$XDG_RUNTIME_DIR/pulse/pid")" >"$XDG_RUNTIME_DIR/bolicanto-server-pids"
# A command that runs this script again (the suite's PipeWire test, inside a suite run on
# PipeWire) gets servers of its own, not these.
unset BOLICANTO_PIPEWIRE_INSIDE
BOLICANTO_REQUIRE_SOUND=1 BOLICANTO_SOUND_SERVER=pipewire "$@"
