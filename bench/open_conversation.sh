#!/usr/bin/env bash
# Conversation-open benchmark: on a fresh session a process, opens a conversation from the
# contact menu of a row in the main window's contact list and prints the milliseconds from the
# press to the first frame of the conversation's window (a chat over histories of 0, 10,000 and
# 100,000 messages) and the resident memory the open conversation holds once settled (a chat, a
# call, a call with the peer's screen share), then the medians; beside them the bare Qt Quick
# program's resident memory at its first frame, run alternately, and each memory's ratio to it.
#
# Usage: bench/open_conversation.sh [-n RUNS] [-b BUILD_DIR]   (a tree built with the tests)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=5
BUILD_DIR="$ROOT/build-test"
BENCH=bench_open_conversation WORK_NAME=openconv HELP_LINES=2,9
. "$ROOT/bench/bench_args.sh"
. "$ROOT/bench/bare_frame.sh"
BARE="$BUILD_DIR/bench/bench_bare_quick"
[ -x "$BARE" ] || { echo "bare program not found: $BARE (build bench_bare_quick)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
mkdir -m 0700 "$WORK/runtime"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")
export XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb ZELQ_SIM_TIMESCALE=0 LANG=C.UTF-8 TZ=UTC
# "messages kind" of each run.
CASES=("0 chat" "10000 chat" "100000 chat" "0 call" "0 share")

for run in $(seq "$RUNS"); do
    for case in "${CASES[@]}"; do
        set -- $case
        out="$WORK/run$run-$1-$2.txt"
        "${XVFB[@]}" "$EXE" "$1" "$2" > "$out" 2>/dev/null \
            || { echo "run $run ($2, $1 messages) failed" >&2; cat "$out" >&2; exit 1; }
        echo "run $run: $(tr '\n' ' ' < "$out")"
    done
    # The bare program's peak resident memory, reached by its first frame, where it ends.
    "${XVFB[@]}" /usr/bin/time -f "%M" -o "$WORK/bare$run.txt" "$BARE" --quit-after-first-frame >/dev/null 2>&1 \
        || { echo "bare run $run failed" >&2; exit 1; }
    echo "run $run: bare_first_frame_resident_kb=$(cat "$WORK/bare$run.txt")"
done
bare=$(cat "$WORK"/bare*.txt | median)
echo "median bare_first_frame_resident_kb=$bare"
for case in "${CASES[@]}"; do
    set -- $case
    files=("$WORK"/run*-"$1"-"$2".txt)
    ms=$(cat "${files[@]}" | sed -n "s/^conversation_first_frame_ms=//p" | median)
    kb=$(cat "${files[@]}" | sed -n "s/^conversation_resident_kb=//p" | median)
    echo "median $2, $1 messages: conversation_first_frame_ms=$ms conversation_resident_kb=$kb" \
         "(ratio to the bare first frame's memory $(ratio "$kb" "$bare"))"
done
