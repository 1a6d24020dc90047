#!/bin/sh
# What tools/install-deps.sh decides, against a fake apt and dpkg that say what is installed
# and what a simulated install would do: one case a row.
#   sh tests/install_deps_test.sh tools/install-deps.sh
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d /tmp/bolicanto-deps-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query -W -f=... PACKAGE: installed when PACKAGE is a word of $FAKE_INSTALLED.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
case " $FAKE_INSTALLED " in *" $last "*) printf 'install ok installed' ;; *) exit 1 ;; esac
EOF
# apt-get: each call logged; a simulated install prints $FAKE_PLAN.
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_LOG"
case " $* " in *" -s "*) printf '%b\n' "$FAKE_PLAN" ;; esac
exit 0
EOF
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

run_deps="build-essential cmake pkg-config qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libqt6sql6-sqlite
  libgl-dev libxcb1-dev libxcb-xkb-dev libcups2-dev libpulse-dev libsqlite3-dev fonts-liberation2 fontconfig qt6-svg-dev dpkg-dev"
failures=0

# check NAME ARGUMENTS INSTALLED PLAN STATUS WANTED UNWANTED
#   WANTED: words the real install must ask for ("-" for no real install at all);
#   UNWANTED: words it must not ask for; both checked against the install line.
check() {
  name=$1 args=$2 installed=$3 plan=$4 status=$5 wanted=$6 unwanted=$7
  : >"$work/log"
  FAKE_INSTALLED=$installed FAKE_PLAN=$plan FAKE_LOG=$work/log PATH="$work/bin:$PATH" \
    sh "$script" $args >"$work/out" 2>&1
  got=$?
  install=$(grep -v -- ' -s ' "$work/log" | grep ' install ' || true)
  problem=""
  [ "$got" -eq "$status" ] || problem="status $got, not $status"
  if [ "$wanted" = "-" ]; then
    [ -z "$install" ] || problem="$problem; installed: $install"
  else
    for w in $wanted; do
      case " $install " in *" $w "*) ;; *) problem="$problem; $w not asked for" ;; esac
    done
  fi
  for u in $unwanted; do
    case " $install " in *" $u "*) problem="$problem; $u asked for" ;; esac
  done
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    sed 's/^/    /' "$work/out"
    failures=$((failures + 1))
  else
    echo "PASS: $name"
  fi
}

all_run=$(echo $run_deps)
check "all there: nothing asked of apt" "" "$all_run" "" 0 - ""
[ ! -s "$work/log" ] || { echo "FAIL: apt was called with everything installed"; failures=$((failures + 1)); }
check "the run command installs the program's needs only" "" "" "Inst cmake (3.25.1-1 Debian:12)" 0 \
  "cmake qt6-base-dev libpulse-dev" "xvfb libgtest-dev pulseaudio cups-daemon"
check "a plan that removes a package stops before installing" "--tests" "" \
  "Inst pulseaudio (16.1)\nRemv pipewire-audio [0.3.65-3]\nRemv pipewire-alsa [0.3.65-3]" 1 - ""
grep -q "pipewire-audio pipewire-alsa" "$work/out" ||
  { echo "FAIL: the removals are not named"; failures=$((failures + 1)); }
check "PipeWire's sound: its PulseAudio service, not PulseAudio" "--tests" "$all_run pipewire pipewire-audio" \
  "Inst xvfb (2:21.1.7)" 0 "xvfb pipewire-pulse wireplumber" "pulseaudio"
check "PulseAudio's sound: kept, no PipeWire" "--tests" "$all_run pulseaudio" "Inst xvfb (2:21.1.7)" 0 \
  "xvfb pulseaudio-utils" "pipewire-pulse"
check "a bare machine: both sound servers for the tests" "--tests" "" "Inst xvfb (2:21.1.7)" 0 \
  "pulseaudio pipewire-pulse libgtest-dev cups-daemon" ""
check "an option it does not know" "--all" "" "" 2 - ""

[ "$failures" -eq 0 ]
