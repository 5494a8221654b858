#!/usr/bin/env bash
# Close-and-free benchmark: opens 200 conversations (calls, chats, shares) on the running
# program under Xvfb, ten at a time, in windows of their own and as tabs, closes them as the user
# does and prints resident memory at the start, at the peak and after closing, and its parts.
#
# Usage: bench/close_conversations.sh [-b BUILD_DIR]   (a tree built with the tests; default build-test)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=1
BUILD_DIR="$ROOT/build-test"
BENCH=bench_close_conversations WORK_NAME=closeconv HELP_LINES=2,6
. "$ROOT/bench/bench_args.sh"
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
mkdir -m 0700 "$WORK/runtime"
# The benchmark gives the run its own data folder; the runtime folder is for Qt.
XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb ZELQ_SIM_TIMESCALE=0 LANG=C.UTF-8 TZ=UTC \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$EXE" 2>/dev/null
