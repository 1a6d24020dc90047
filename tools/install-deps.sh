#!/bin/sh
# Installs, from Debian 12's own archive, what Bolicanto needs to be built and run; with
# --tests, what its tests need too. Safe to run again: what is there already is left alone.
#
# Nothing the machine has is removed or replaced: apt is asked first what it would do (a
# simulated install), and a plan that would remove any package stops here, before anything
# is installed. The tests' sound server is installed only where there is none: a machine
# whose sound is PipeWire's gets PipeWire's PulseAudio service, one with PulseAudio keeps it,
# and a bare machine gets both (the sound tests run on each).
set -e
export DEBIAN_FRONTEND=noninteractive

RUN="
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libqt6sql6-sqlite
  libgl-dev libxcb1-dev libxcb-xkb-dev libcups2-dev libpulse-dev libsqlite3-dev
  fonts-liberation2 fontconfig
  qt6-svg-dev dpkg-dev
"
TESTS="
  cups-daemon cups-client printer-driver-cups-pdf
  xvfb xauth x11-utils xdotool imagemagick poppler-utils
  desktop-file-utils appstream lintian
  pulseaudio-utils dbus-daemon
  espeak-ng sox libsox-fmt-all python3
  libgtest-dev libbenchmark-dev clang-format
"
PIPEWIRE="pipewire pipewire-bin pipewire-pulse wireplumber libspa-0.2-modules"

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

packages=$RUN
case "$1" in
  "") ;;
  --tests)
    packages="$packages $TESTS"
    if installed pipewire-pulse || installed pipewire-audio || installed pipewire; then
      packages="$packages $PIPEWIRE" # PipeWire's own PulseAudio service, not PulseAudio
    elif installed pulseaudio; then
      : # the machine's PulseAudio serves the tests
    else
      packages="$packages pulseaudio $PIPEWIRE"
    fi
    ;;
  *)
    echo "usage: sh tools/install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=""
for p in $packages; do
  installed "$p" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0

apt-get update -q
# shellcheck disable=SC2086 # one word per package
plan=$(apt-get -s install -q --no-install-recommends $missing)
removed=$(printf '%s\n' "$plan" | sed -n 's/^Remv \([^ ]*\).*/\1/p' | tr '\n' ' ')
if [ -n "$removed" ]; then
  cat >&2 <<EOF
install-deps: installing what Bolicanto needs would make apt remove packages this machine has:
  $removed
Nothing has been installed or removed. What apt would do:
  apt-get -s install --no-install-recommends$missing
EOF
  exit 1
fi
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
