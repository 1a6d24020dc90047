#!/bin/sh
# Installs, from Debian 12's own archive, everything needed to build, run and test Bolicanto.
# Safe to run again: apt skips what is already there.
set -e
export DEBIAN_FRONTEND=noninteractive
PACKAGES="
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libqt6sql6-sqlite
  libgl-dev libxcb1-dev libxcb-xkb-dev libcups2-dev libpulse-dev
  cups-daemon cups-client printer-driver-cups-pdf
  fonts-liberation2 fontconfig
  xvfb xauth x11-utils xdotool imagemagick poppler-utils
  qt6-svg-dev desktop-file-utils appstream lintian dpkg-dev
  pulseaudio pulseaudio-utils
  pipewire pipewire-bin pipewire-pulse wireplumber libspa-0.2-modules dbus-daemon
  espeak-ng sox libsox-fmt-all python3
  libgtest-dev libbenchmark-dev
"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
