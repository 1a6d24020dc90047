# Sourced by the scripts that need a screen of their own (sh has no other way to share a
# function). start_xvfb FOLDER starts a private Xvfb, exports DISPLAY for it and leaves its
# process id in $xvfb for the caller's clean-up; FOLDER receives the display number.
start_xvfb() {
  exec 3>"$1/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  tries=0
  until [ -s "$1/display" ]; do
    tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  DISPLAY=":$(cat "$1/display")"
  export DISPLAY
}
