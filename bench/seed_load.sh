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
while getopts "b:n:h" opt; do
    case "$opt" in
    b) BUILD_DIR=$OPTARG ;;
    n) RUNS=$OPTARG ;;
    *) sed -n '2,6p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
EXE="$BUILD_DIR/bench/bench_seed_load"
[ -x "$EXE" ] || { echo "benchmark not found: $EXE (build bench_seed_load, or pass -b)" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kc-seed-load.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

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
