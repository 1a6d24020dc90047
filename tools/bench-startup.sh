#!/bin/sh
# Start-up time and peak memory of Bolicanto against a bare Qt window, offscreen.
#   sh tools/bench-startup.sh [build folder] [runs]
set -e
build=${1:-build}
runs=${2:-15}
export QT_QPA_PLATFORM=offscreen
# Figures of this run only, whatever else runs at the same time.
figures=$(mktemp -d /tmp/bench-startup.XXXXXX)
trap 'rm -rf "$figures"' EXIT
for mode in bare bare-text bolicanto; do
  for i in $(seq "$runs"); do
    "$build/bench_startup" "$mode" 2>/dev/null
  done > "$figures/$mode.txt"
done
median() { grep "^$1 " "$2" | awk '{print $2}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
bt=$(median first-paint-ms "$figures/bare.txt")
tt=$(median first-paint-ms "$figures/bare-text.txt")
ot=$(median first-paint-ms "$figures/bolicanto.txt")
br=$(median peak-rss-kb "$figures/bare.txt")
or=$(median peak-rss-kb "$figures/bolicanto.txt")
echo "first painted frame: bare window $bt ms, Bolicanto's splash $ot ms, ratio $(echo "$ot $bt" | awk '{printf "%.2f", $1/$2}')"
echo "  against a bare window showing one line of text ($tt ms): ratio $(echo "$ot $tt" | awk '{printf "%.2f", $1/$2}')"
echo "peak resident memory: bare window $br kB, Bolicanto with every clip loaded $or kB, ratio $(echo "$or $br" | awk '{printf "%.2f", $1/$2}')"
