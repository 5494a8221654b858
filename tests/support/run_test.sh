#!/usr/bin/env bash
# Runs one test. A shared X server that is busy can refuse a test's connection before the test
# begins, and the leak checker's own tracer now and then crashes while it stops the threads of
# a process that is ending, leaving no verdict; either run is repeated once. Every other
# failure stands as it is.
set -u
out=$(mktemp)
# Data, settings and caches of its own, so tests that run at once never share a file.
home=$(mktemp -d)
export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
child=
trap 'rm -f "$out"; rm -rf "$home"' EXIT
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; exit 143' TERM INT
run() {
  "$@" >"$out" 2>&1 &
  child=$!
  wait "$child"
}
run "$@"
rc=$?
if [ "$rc" -ne 0 ] && grep -q "could not connect to display" "$out" && ! grep -q "Start testing of" "$out"; then
  cat "$out"
  echo "run_test: the display refused the connection; running the test again"
  run "$@"
  rc=$?
elif [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" \
     && ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out" \
     && ! grep -qE "^Totals: [0-9]+ passed, [1-9]|^FAIL!" "$out"; then
  cat "$out"
  echo "run_test: the leak checker crashed and gave no verdict; running the test again"
  run "$@"
  rc=$?
fi
cat "$out"
exit "$rc"
