# Sourced by the benchmark scripts: reads -n RUNS and -b BUILD_DIR, finds the benchmark and
# makes a work folder that goes at exit. Set before sourcing: RUNS and BUILD_DIR (defaults),
# BENCH (the executable's name under bench/), WORK_NAME and HELP_LINES (the usage lines of the
# script's header, "2,6"). Gives EXE, WORK and median; the remaining arguments stay in "$@"
# after `shift $((OPTIND - 1))`.
while getopts "n:b:h" opt; do
    case "$opt" in
    n) RUNS=$OPTARG ;;
    b) BUILD_DIR=$OPTARG ;;
    *) sed -n "${HELP_LINES}p" "$0"; exit 2 ;;
    esac
done
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
# Benchmarks run silent: no ringer or tone on the machine's audio output.
export ZELQ_SIM_AUDIO=0
EXE="$BUILD_DIR/bench/$BENCH"
[ -x "$EXE" ] || { echo "benchmark not found: $EXE (build $BENCH, or pass -b)" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kc-$WORK_NAME.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# The median of the numbers on standard input, one a line; an even count takes the mean of
# the middle two, rounded down.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
