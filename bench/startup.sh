#!/usr/bin/env bash
# Start-up benchmark: runs the client several times under its own Xvfb on the simulated
# service, each time with a fresh data folder and the agreement already accepted, and prints
# the time from process start to the sign-in window's first frame and the peak resident memory.
#
# Usage: bench/startup.sh [-n RUNS] [-e CLIENT_EXECUTABLE | -b BUILD_DIR] [-t TIMEOUT_SECONDS]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=5
BUILD_DIR="$ROOT/build"
EXE=""
TIMEOUT=60
FIRST_FRAME_TEXT="First frame of the sign-in window"

while getopts "n:e:b:t:h" opt; do
    case "$opt" in
    n) RUNS=$OPTARG ;;
    e) EXE=$OPTARG ;;
    b) BUILD_DIR=$OPTARG ;;
    t) TIMEOUT=$OPTARG ;;
    *) sed -n '2,6p' "$0"; exit 2 ;;
    esac
done
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "runs must be a positive number" >&2; exit 2; }
[[ "$TIMEOUT" =~ ^[1-9][0-9]*$ ]] || { echo "timeout must be a positive number" >&2; exit 2; }
[ -n "$EXE" ] || EXE="$BUILD_DIR/ui/pc/KestrovConnect"
[ -x "$EXE" ] || { echo "client not found: $EXE (build it, or pass -e/-b)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kc-startup.XXXXXX")
XVFB_PID=""
CLIENT_PID=""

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

FRAMES=()
PEAKS=()
for run in $(seq "$RUNS"); do
    data="$WORK/run$run/data"
    runtime="$WORK/run$run/runtime"
    app_data="$data/Kestrov Connect/Kestrov Connect"
    mkdir -p "$app_data" "$runtime"
    chmod 700 "$runtime"
    # Application setting 0: the agreement was accepted, so the client goes to sign-in.
    printf '[settings]\nagreement_accepted=true\n' >"$app_data/application_setting.ini"
    log="$app_data/logs/KestrovConnect.log"

    start=$(now_ms)
    XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$runtime" \
        "$EXE" --disable-breakpad >"$WORK/run$run/stdout" 2>&1 &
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

    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$CLIENT_PID/status" 2>/dev/null || true)
    stop_pid "$CLIENT_PID"
    CLIENT_PID=""

    if [ -z "$line" ]; then
        echo "run $run: no first frame logged within ${TIMEOUT} s (kept in $WORK/run$run)" >&2
        # Keep the run's data and output for a look.
        trap - EXIT
        stop_pid "$XVFB_PID"
        exit 1
    fi
    # The log line starts with its local time, "yyyy-MM-dd hh:mm:ss.zzz".
    stamp=$(cut -d' ' -f1,2 <<<"$line")
    frame_ms=$(( $(date -d "$stamp" +%s%3N) - start ))
    FRAMES+=("$frame_ms")
    PEAKS+=("${peak:-0}")
    printf 'run %d: first frame %d ms, peak resident memory %d kB\n' "$run" "$frame_ms" "${peak:-0}"
done

printf 'median over %d runs: first frame %s ms, peak resident memory %s kB\n' "$RUNS" \
    "$(printf '%s\n' "${FRAMES[@]}" | median)" "$(printf '%s\n' "${PEAKS[@]}" | median)"
