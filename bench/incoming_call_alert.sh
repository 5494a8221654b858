#!/usr/bin/env bash
# Incoming-call alert benchmark: rings one call a process on a fresh session and prints, for
# each run and then as medians, the milliseconds from sessionCreated to the call toast's first
# frame and to the ringer's start.
#
# Usage: bench/incoming_call_alert.sh [-n RUNS] [-b BUILD_DIR]   (a tree built with the tests)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=5
BUILD_DIR="$ROOT/build-test"
BENCH=bench_incoming_call_alert WORK_NAME=callalert HELP_LINES=2,6
. "$ROOT/bench/bench_args.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
mkdir -m 0700 "$WORK/runtime"

for run in $(seq "$RUNS"); do
    mkdir -p "$WORK/data$run"
    XDG_DATA_HOME="$WORK/data$run" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb ZELQ_SIM_TIMESCALE=0 \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$EXE" > "$WORK/run$run.txt" 2>/dev/null \
        || { echo "run $run failed" >&2; cat "$WORK/run$run.txt" >&2; exit 1; }
    echo "run $run: $(tr '\n' ' ' < "$WORK/run$run.txt")"
done
for key in toast_first_frame_ms ringer_start_ms; do
    echo "median $key=$(cat "$WORK"/run*.txt | sed -n "s/^$key=//p" | median)"
done
