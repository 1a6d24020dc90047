#!/bin/sh
# Builds the Debian package from a build folder, checks it with the validators and lintian,
# unpacks it into an empty folder and plays the start of a game with the unpacked program
# under Xvfb: the splash, a key for the caller window, Enter, the start cue and then the
# first number heard on the null sink, Escape and Yes, exit code 0.
# Run under tools/with-null-sink.sh: sh tools/with-null-sink.sh sh tools/test-package.sh build
set -e
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/bolicanto-package.XXXXXX)
trap 'kill $app $xvfb $rec $hum 2>/dev/null || true; rm -rf "$work"' EXIT
# The unpacked program keeps its record and its settings in here, not in the user's folders.
XDG_DATA_HOME=$work/data
XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME XDG_CONFIG_HOME

# cpack's archiver reads file names in the locale's encoding: in the POSIX locale of a bare
# machine it cannot read "Cartón.wav". C.UTF-8 is always there on Debian.
(cd "$build" && rm -f bolicanto_*.deb && LC_ALL=C.UTF-8 cpack -G DEB >/dev/null)
deb=$(ls "$build"/bolicanto_*.deb)
# The program opens libcups itself at the first print: no link names it for the package.
dpkg-deb -f "$deb" Depends | grep -q "libcups2" || { echo "the package does not depend on libcups2" >&2; exit 1; }
lintian --fail-on error --suppress-tags binary-has-unneeded-section,hardening-no-bindnow "$deb" 2>&1 |
  grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || { echo "lintian found errors in $deb" >&2; exit 1; }

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null
program="$root/usr/games/bolicanto"
[ -x "$program" ] || { echo "no program at usr/games/bolicanto" >&2; exit 1; }
# The clips are data: under share/, none beside the program.
[ "$(ls "$root"/usr/share/games/bolicanto/*.wav | wc -l)" -eq 99 ] || { echo "not 99 clips in usr/share/games/bolicanto" >&2; exit 1; }
[ -z "$(find "$root/usr/lib" "$root/usr/games" -name '*.wav')" ] || { echo "clips left under usr/lib or usr/games" >&2; exit 1; }
# The operator's guide, with its pictures, where the manual page says.
zcat "$root/usr/share/man/man6/bolicanto.6.gz" | grep -q "usr/share/doc/bolicanto/guia.md" ||
  { echo "the manual page does not point to the guide" >&2; exit 1; }
[ -f "$root/usr/share/doc/bolicanto/guia.md" ] && [ -f "$root/usr/share/doc/bolicanto/screenshots/partida.png" ] ||
  { echo "the operator's guide or its pictures are not installed" >&2; exit 1; }

# With no screen at all it says so and ends with 1, instead of aborting.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$work/nodisplay.log" || status=$?
[ "$status" -eq 1 ] && grep -q "needs a graphical session" "$work/nodisplay.log" ||
  { echo "without a display the program ended with $status" >&2; cat "$work/nodisplay.log" >&2; exit 1; }

# A screen of its own.
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"

# What the program plays, from the null sink's monitor. A silent stream keeps the sink
# running meanwhile: an idle null sink's monitor drops its silence and the first moments of
# a sound that wakes it, so a short cue could go unrecorded.
pacat --raw --format=s16le --rate=48000 --channels=1 </dev/zero &
hum=$!
parec --device=bolicanto_null.monitor --format=s16le --rate=48000 --channels=1 >"$work/heard.raw" &
rec=$!
echo "recording from $(date +%s.%N)" >"$work/times"
sleep 1.5

# The sound library says what it does, with times, for the failure report below.
env -u QT_QPA_PLATFORM PULSE_LOG=4 PULSE_LOG_TIME=1 "$program" >"$work/program.log" 2>&1 &
app=$!
echo "program from $(date +%s.%N)" >>"$work/times"
# Each key comes a second after its window appeared, as an operator's would: for a moment
# after a window appears, the program takes no key (the second half of a double tap).
timeout 30 xdotool search --sync --name "pulsa una tecla" >/dev/null
sleep 1
xdotool key a
timeout 30 xdotool search --sync --onlyvisible --name "^Bolicanto$" >/dev/null
sleep 1
xdotool key Return
echo "Enter at $(date +%s.%N)" >>"$work/times"
sleep 9 # the start cue, then the first number seven seconds later
xdotool key Escape
timeout 30 xdotool search --sync --onlyvisible --name "Salir del programa" >/dev/null
sleep 1
xdotool key Return
tries=0
while kill -0 $app 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -lt 200 ] || { echo "the unpacked program did not end after Escape and Yes" >&2; exit 1; }
  sleep 0.1
done
status=0
wait $app || status=$?
app=
kill $rec $hum 2>/dev/null || true
wait $rec $hum 2>/dev/null || true
[ "$status" -eq 0 ] || { echo "the unpacked program ended with $status" >&2; cat "$work/program.log" >&2; exit 1; }

# Two separate sounds: the start cue at Enter, then the first number with the drum.
python3 - "$work/heard.raw" <<'PY' || { cat "$work/times" >&2; echo "what the program printed:" >&2; cat "$work/program.log" >&2; exit 1; }
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
rate, block = 48000, 480
onsets, quiet = [], 1000
for start in range(0, len(samples) - block, block):
    loud = max(abs(s) for s in samples[start:start + block]) > 1000
    if loud and quiet > 30:
        onsets.append(start / rate)
    quiet = 0 if loud else quiet + 1
print("sounds began at", ", ".join("%.2f s" % o for o in onsets))
if len(onsets) < 2:
    sys.exit("the start cue and the first number were not both heard")
PY
echo "package: built, valid, unpacked program started a game and ended with 0"
