#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, on a free display) with
# a window manager, for tests of what the window system sees:
#   run_under_x.sh [--wm openbox|metacity] PROGRAM [ARGS...]
# openbox by default. Exits 77 (skipped) when a tool is not installed.
wm=openbox
case "$1" in
  --wm=*) wm=${1#--wm=}; shift ;;
  --wm) wm=$2; shift 2 ;;
esac
case "$wm" in
  openbox | metacity) ;;
  *) echo "unknown window manager: $wm (openbox or metacity)"; exit 2 ;;
esac
for tool in Xvfb "$wm" xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (packages xvfb, $wm, x11-utils)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The server writes the display number it found free.
Xvfb -displayfd 3 -screen 0 1280x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "the X server did not start:"; cat "$work/xvfb.log"; exit 1
  fi
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# Each with a home of its own and its default settings. Metacity reads them
# through GSettings, which without a session bus keeps them in memory.
case "$wm" in
  openbox) HOME="$work" openbox >"$work/wm.log" 2>&1 & ;;
  metacity) HOME="$work" GSETTINGS_BACKEND=memory metacity --sm-disable >"$work/wm.log" 2>&1 & ;;
esac
wm_pid=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "the window manager ($wm) did not start:"; cat "$work/wm.log"; exit 1
  fi
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
status=$?
[ "$status" -ne 0 ] && [ -s "$work/wm.log" ] && { echo "the window manager ($wm) said:"; cat "$work/wm.log"; }
exit "$status"
