#!/usr/bin/env bash
# Runs one test. A shared X server that is busy can refuse a test's connection before the test
# begins; such a run is repeated once. Every other failure stands as it is.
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
fi
cat "$out"
exit "$rc"
