#!/usr/bin/env bash
# Incoming-call alert benchmark: on a fresh session a process, rings a first call and then a
# later one and prints, for each run and then as medians, the milliseconds from sessionCreated
# to the call toast's first frame and to the ringer's start; beside them the bare Qt Quick
# program's first frame, run alternately, and each figure's ratio to it.
#
# Usage: bench/incoming_call_alert.sh [-n RUNS] [-b BUILD_DIR]   (a tree built with the tests)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=7
BUILD_DIR="$ROOT/build-test"
BENCH=bench_incoming_call_alert WORK_NAME=callalert HELP_LINES=2,8
. "$ROOT/bench/bench_args.sh"
. "$ROOT/bench/bare_frame.sh"
BARE="$BUILD_DIR/bench/bench_bare_quick"
[ -x "$BARE" ] || { echo "bare program not found: $BARE (build bench_bare_quick)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
mkdir -m 0700 "$WORK/runtime"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")

for run in $(seq "$RUNS"); do
    mkdir -p "$WORK/data$run"
    XDG_DATA_HOME="$WORK/data$run" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
        "${XVFB[@]}" "$EXE" > "$WORK/run$run.txt" 2>/dev/null \
        || { echo "run $run failed" >&2; cat "$WORK/run$run.txt" >&2; exit 1; }
    QT_QPA_PLATFORM=xcb bare_frame_ms "$BARE" "${XVFB[@]}" > "$WORK/bare$run.txt" \
        || { echo "bare run $run failed" >&2; exit 1; }
    echo "run $run: $(tr '\n' ' ' < "$WORK/run$run.txt")bare_first_frame_ms=$(cat "$WORK/bare$run.txt")"
done
bare=$(cat "$WORK"/bare*.txt | median)
echo "median bare_first_frame_ms=$bare"
for key in first_call_toast_first_frame_ms first_call_ringer_start_ms \
           later_call_toast_first_frame_ms later_call_ringer_start_ms; do
    value=$(cat "$WORK"/run*.txt | sed -n "s/^$key=//p" | median)
    echo "median $key=$value (ratio to the bare first frame $(ratio "$value" "$bare"))"
done
