#!/usr/bin/env bash
# Soak benchmark: 100 sign-in/sign-out cycles on the simulated service, offscreen, printing
# resident memory after cycles 1, 10, 50 and 100 and the growth from 10 to 100.
#
# Usage: bench/soak_signin.sh [-b BUILD_DIR]   (a tree built with the tests; default build-test)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="$ROOT/build-test"
while getopts "b:h" opt; do
    case "$opt" in
    b) BUILD_DIR=$OPTARG ;;
    *) sed -n '2,5p' "$0"; exit 2 ;;
    esac
done
EXE="$BUILD_DIR/bench/soak_signin"
[ -x "$EXE" ] || { echo "benchmark not found: $EXE (build with the tests, or pass -b)" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kc-soak.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -m 0700 "$WORK/runtime"
# The fixture gives the run its own data folder; the runtime folder is for Qt.
XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    ZELQ_SIM_TIMESCALE=0 ZELQ_SIM_AUDIO=0 LANG=C.UTF-8 TZ=UTC "$EXE"
