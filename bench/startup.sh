#!/usr/bin/env bash
# Start-up benchmark: runs the client and the bare Qt Quick program (bench_bare_quick: one
# Controls button in a QQuickView) alternately under one Xvfb, the client on the simulated
# service with a fresh data folder and the agreement already accepted. After one warm-up run
# of each, prints each run's time from process start to first frame and the resident memory
# of the whole process tree at that moment (and its number of processes), then the medians and
# the client/bare ratios. By default the simulated service answers without its stand-in network
# delays (ZELQ_SIM_TIMESCALE=0); with -u it keeps its default timing, as the user runs it.
#
# Usage: bench/startup.sh [-u] [-n RUNS] [-b BUILD_DIR] [-e CLIENT_EXECUTABLE]
#                         [-r BARE_EXECUTABLE] [-t TIMEOUT_SECONDS]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=7
BUILD_DIR="$ROOT/build"
EXE=""
BARE=""
TIMEOUT=60
FIRST_FRAME_TEXT="First frame of the sign-in window"
USER_TIMING=0

while getopts "un:e:r:b:t:h" opt; do
    case "$opt" in
    u) USER_TIMING=1 ;;
    n) RUNS=$OPTARG ;;
    e) EXE=$OPTARG ;;
    r) BARE=$OPTARG ;;
    b) BUILD_DIR=$OPTARG ;;
    t) TIMEOUT=$OPTARG ;;
    *) sed -n '2,11p' "$0"; exit 2 ;;
    esac
done
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
[[ "$TIMEOUT" =~ ^[1-9][0-9]*$ ]] || { echo "timeout must be a positive number" >&2; exit 2; }
[ -n "$EXE" ] || EXE="$BUILD_DIR/ui/pc/KestrovConnect"
[ -x "$EXE" ] || { echo "client not found: $EXE (build it, or pass -e/-b)" >&2; exit 2; }
[ -n "$BARE" ] || BARE="$BUILD_DIR/bench/bench_bare_quick"
[ -x "$BARE" ] || { echo "bare program not found: $BARE (build it, or pass -r/-b)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kc-startup.XXXXXX")
XVFB_PID=""
CLIENT_PID=""
BARE_PID=""

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    stop_pid "$CLIENT_PID"
    stop_pid "$BARE_PID"
    stop_pid "$XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT

# A display number nobody holds.
DISPLAY_NUM=""
for n in $(seq 140 240); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        DISPLAY_NUM=$n
        break
    fi
done
[ -n "$DISPLAY_NUM" ] || { echo "no free X display" >&2; exit 1; }
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$DISPLAY_NUM"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# The web engine's sandbox cannot run as root.
if [ "$(id -u)" = 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

median() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "n/a"; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%d\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

now_ms() { date +%s%3N; }

# Resident memory, in kB, of a process and all its descendants (the web engine's helpers too),
# and their number: "kB processes".
tree_rss() {
    local pids
    # "pid (comm) state ppid …": the parent is the second field after the last ')'. A process
    # may end meanwhile: its file is skipped.
    pids=$(cat /proc/[0-9]*/stat 2>/dev/null | awk -v root="$1" '{ pid = $1; sub(/.*\) /, ""); parent[pid] = $2 }
        END { tree[root] = 1; print root
              do { grew = 0
                   for (c in parent) if (!(c in tree) && (parent[c] in tree)) { tree[c] = 1; print c; grew = 1 }
              } while (grew) }')
    for pid in $pids; do cat "/proc/$pid/status" 2>/dev/null; done \
        | awk '/^VmRSS:/ { kb += $2; n++ } END { print kb + 0, n + 0 }' 
}

fail_run() {
    echo "$1: no first frame within ${TIMEOUT} s (kept in $2)" >&2
    # Keep the run's data and output for a look.
    trap - EXIT
    stop_pid "$CLIENT_PID"
    stop_pid "$BARE_PID"
    stop_pid "$XVFB_PID"
    exit 1
}

# One client run: sets FRAME (first frame, ms), RSS (process tree, kB) and PROCS (its processes).
run_client() {
    local dir="$WORK/$1" data runtime app_data log start line deadline rss stamp
    data="$dir/data"
    runtime="$dir/runtime"
    app_data="$data/Kestrov Connect/Kestrov Connect"
    mkdir -p "$app_data" "$runtime"
    chmod 700 "$runtime"
    # Application setting 0: the agreement was accepted, so the client goes to sign-in.
    printf '[settings]\nagreement_accepted=true\n' >"$app_data/application_setting.ini"
    log="$app_data/logs/KestrovConnect.log"

    start=$(now_ms)
    # Unless the user's timing is asked for, the simulated service answers at once (or as the
    # caller's time scale says): its stand-in network delays are not the program's own work.
    local scale=(env ZELQ_SIM_AUDIO=0 ZELQ_SIM_TIMESCALE="${ZELQ_SIM_TIMESCALE:-0}")
    [ "$USER_TIMING" = 1 ] && scale=(env -u ZELQ_SIM_TIMESCALE ZELQ_SIM_AUDIO=0)
    XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$runtime" "${scale[@]}" \
        "$EXE" --disable-breakpad >"$dir/stdout" 2>&1 &
    CLIENT_PID=$!

    line=""
    deadline=$(( $(now_ms) + TIMEOUT * 1000 ))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        if [ -f "$log" ]; then
            line=$(grep -m1 -F "$FIRST_FRAME_TEXT" "$log" || true)
            [ -n "$line" ] && break
        fi
        kill -0 "$CLIENT_PID" 2>/dev/null || break
        sleep 0.02
    done
    rss=$(tree_rss "$CLIENT_PID")
    stop_pid "$CLIENT_PID"
    CLIENT_PID=""
    [ -n "$line" ] || fail_run "client $1" "$dir"
    # The log line starts with its local time, "yyyy-MM-dd hh:mm:ss.zzz".
    stamp=$(cut -d' ' -f1,2 <<<"$line")
    FRAME=$(( $(date -d "$stamp" +%s%3N) - start ))
    RSS=${rss% *}
    PROCS=${rss#* }
}

# One run of the bare program, which prints "first frame <ms since the epoch>"; sets FRAME, RSS
# and PROCS.
run_bare() {
    local dir="$WORK/$1" start line deadline rss
    mkdir -p "$dir"
    start=$(now_ms)
    "$BARE" >"$dir/stdout" 2>&1 &
    BARE_PID=$!
    line=""
    deadline=$(( $(now_ms) + TIMEOUT * 1000 ))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        line=$(grep -m1 '^first frame ' "$dir/stdout" || true)
        [ -n "$line" ] && break
        kill -0 "$BARE_PID" 2>/dev/null || break
        sleep 0.02
    done
    rss=$(tree_rss "$BARE_PID")
    stop_pid "$BARE_PID"
    BARE_PID=""
    [ -n "$line" ] || fail_run "bare $1" "$dir"
    FRAME=$(( ${line#first frame } - start ))
    RSS=${rss% *}
    PROCS=${rss#* }
}

. "$ROOT/bench/bare_frame.sh"

# Warm-up: caches filled for both before anything counts.
run_client warmup-client
run_bare warmup-bare

CLIENT_FRAMES=()
CLIENT_RSS=()
CLIENT_PROCS=()
BARE_FRAMES=()
BARE_RSS=()
for run in $(seq "$RUNS"); do
    run_client "client$run"
    CLIENT_FRAMES+=("$FRAME")
    CLIENT_RSS+=("$RSS")
    CLIENT_PROCS+=("$PROCS")
    printf 'run %d: client first frame %d ms, process tree %d kB in %d processes\n' "$run" "$FRAME" "$RSS" "$PROCS"
    run_bare "bare$run"
    BARE_FRAMES+=("$FRAME")
    BARE_RSS+=("$RSS")
    printf 'run %d: bare   first frame %d ms, process tree %d kB in %d processes\n' "$run" "$FRAME" "$RSS" "$PROCS"
done

cf=$(printf '%s\n' "${CLIENT_FRAMES[@]}" | median)
cr=$(printf '%s\n' "${CLIENT_RSS[@]}" | median)
bf=$(printf '%s\n' "${BARE_FRAMES[@]}" | median)
br=$(printf '%s\n' "${BARE_RSS[@]}" | median)
cp=$(printf '%s\n' "${CLIENT_PROCS[@]}" | sort -n | tail -1)
mode="no simulated delays"
[ "$USER_TIMING" = 1 ] && mode="the user's timing"
printf 'median over %d runs (%s): client first frame %s ms, bare first frame %s ms, ratio %s\n' \
    "$RUNS" "$mode" "$cf" "$bf" "$(ratio "$cf" "$bf")"
printf 'median over %d runs (%s): client process tree %s kB (at most %s processes), bare process tree %s kB, ratio %s\n' \
    "$RUNS" "$mode" "$cr" "$cp" "$br" "$(ratio "$cr" "$br")"
