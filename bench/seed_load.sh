#!/usr/bin/env bash
# Seed load benchmark: makes the scale seed at 1x, 2x and 4x (10,000 contacts, 10,000 history
# entries and 100,000 messages at 1x) and prints the model's load time for each, so that
# linear growth can be read off. Given seed files, it measures those instead.
#
# Usage: bench/seed_load.sh [-b BUILD_DIR] [-n RUNS] [SEED_FILE...]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="$ROOT/build"
RUNS=3
BENCH=bench_seed_load WORK_NAME=seed-load HELP_LINES=2,6
. "$ROOT/bench/bench_args.sh"
shift $((OPTIND - 1))

SEEDS=("$@")
if [ ${#SEEDS[@]} -eq 0 ]; then
    for factor in 1 2 4; do
        python3 "$ROOT/platform/zelq/tools/make_scale_seed.py" "$WORK/scale-${factor}x.json" --factor "$factor"
        SEEDS+=("$WORK/scale-${factor}x.json")
    done
fi

for seed in "${SEEDS[@]}"; do
    size=$(du -k "$seed" | cut -f1)
    printf '%s (%d kB): ' "$(basename "$seed")" "$size"
    XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$WORK} QT_QPA_PLATFORM=offscreen "$EXE" "$seed" "$RUNS"
done
