#!/usr/bin/env bash
# Main-window benchmark: signs in on 10,000 contacts and 10,000 history entries and prints,
# for each run and then as medians, the milliseconds to the main window's first frame and
# the peak memory of the process.
#
# Usage: bench/main_window_first_frame.sh [-n RUNS] [-b BUILD_DIR]   (a tree built with the tests)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=5
BUILD_DIR="$ROOT/build-test"
BENCH=bench_main_window_first_frame WORK_NAME=mainwindow HELP_LINES=2,6
. "$ROOT/bench/bench_args.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
mkdir -m 0700 "$WORK/runtime"

for run in $(seq "$RUNS"); do
    xvfb-run -a -s "-screen 0 1280x1024x24" env XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
        QTWEBENGINE_DISABLE_SANDBOX=1 ZELQ_SIM_TIMESCALE=0 LANG=C.UTF-8 TZ=UTC "$EXE" >"$WORK/run.txt" 2>"$WORK/log.txt" || { cat "$WORK/log.txt" >&2; exit 1; }
    ms=$(sed -n 's/^first_frame_ms=//p' "$WORK/run.txt")
    kb=$(sed -n 's/^peak_kb=//p' "$WORK/run.txt")
    [ -n "$ms" ] && [ -n "$kb" ] || { cat "$WORK/run.txt" "$WORK/log.txt" >&2; exit 1; }
    echo "run $run ($(sed -n "s/^contacts_listed=//p" "$WORK/run.txt") contacts listed): first frame $ms ms, peak memory $((kb / 1024)) MB"
    echo "$ms" >>"$WORK/ms"
    echo "$kb" >>"$WORK/kb"
done
echo "median of $RUNS runs: first frame $(median <"$WORK/ms") ms, peak memory $(($(median <"$WORK/kb") / 1024)) MB"
