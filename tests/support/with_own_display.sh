#!/usr/bin/env bash
# Runs one test on an X display of its own. On a shared display another test's window takes
# the keyboard focus, and its real pointer moves hover and press this test's windows.
# Without a display (offscreen runs) the test runs as it is.
set -u
if [ -z "${DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-xcb}" = offscreen ] || ! command -v Xvfb >/dev/null; then
  exec "$@"
fi
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
trap 'exit 143' TERM INT
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
if [ ! -s "$tmp/display" ]; then
  echo "with_own_display: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
"$@"
