#!/usr/bin/env bash
# Sign-in benchmark: the time from pressing "Sign In" to the main window's first frame, over
# the demo seed and the scale seed (10,000 contacts, 10,000 history entries, 100,000
# messages), each run on a fresh data folder; prints each run and the medians, beside the bare
# Qt Quick program's first frame (run alternately, on the same display) and the ratios. The
# simulated service answers without its stand-in network delays unless ZELQ_SIM_TIMESCALE is
# set. Needs a display (DISPLAY) or QT_QPA_PLATFORM=offscreen.
#
# Usage: bench/signin.sh [-n RUNS] [-b BUILD_DIR]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="$ROOT/build"
RUNS=5
BENCH=bench_signin_main_window WORK_NAME=signin HELP_LINES=2,8
. "$ROOT/bench/bench_args.sh"
. "$ROOT/bench/bare_frame.sh"
BARE="$BUILD_DIR/bench/bench_bare_quick"
[ -x "$BARE" ] || { echo "bare program not found: $BARE (build bench_bare_quick)" >&2; exit 2; }
python3 "$ROOT/platform/zelq/tools/make_scale_seed.py" "$WORK/scale.json" --factor 1

# The demo account as the program ships it, and the scale seed.
medians=()
for seed in "$ROOT/platform/zelq/resources/simulation/seed.json" "$WORK/scale.json"; do
    name=$(basename "$seed" .json)
    [ "$name" = seed ] && name=demo
    times=()
    bares=()
    for run in $(seq "$RUNS"); do
        dir="$WORK/$name-$run"
        mkdir -p "$dir/data" "$dir/runtime"
        chmod 700 "$dir/runtime"
        line=$(XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" ZELQ_SIM_SEED="$seed" \
               ZELQ_SIM_TIMESCALE="${ZELQ_SIM_TIMESCALE:-0}" "$EXE" 2>/dev/null | grep "first frame" || true)
        ms=$(sed -n 's/.*first frame: \([0-9]*\) ms/\1/p' <<<"$line")
        [ -n "$ms" ] || { echo "$name run $run: no result" >&2; exit 1; }
        bare=$(bare_frame_ms "$BARE") || { echo "bare run $run failed" >&2; exit 1; }
        echo "$name run $run: $ms ms, bare first frame $bare ms"
        times+=("$ms")
        bares+=("$bare")
    done
    value=$(printf '%s\n' "${times[@]}" | median)
    bare=$(printf '%s\n' "${bares[@]}" | median)
    medians+=("$value")
    echo "median over $RUNS runs, $name seed: sign-in to main window first frame $value ms," \
         "bare first frame $bare ms, ratio $(ratio "$value" "$bare")"
done
echo "scale seed / demo seed: $(ratio "${medians[1]}" "${medians[0]}")"
