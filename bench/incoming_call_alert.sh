#!/usr/bin/env bash
# Incoming-call alert benchmark: on a fresh session a process, rings a first call and then a
# later one and prints, for each run and then as medians, the milliseconds from sessionCreated
# to the call toast's first frame, to the ringer's play request and to the ringer's audible
# start; beside them the bare Qt Quick program's first frame, run alternately, and each
# figure's ratio to it.
#
# Usage: bench/incoming_call_alert.sh [-n RUNS] [-b BUILD_DIR]   (a tree built with the tests)
#
# The program runs with sound on against a PulseAudio daemon of its own (packages pulseaudio
# and pulseaudio-utils), whose only output is a null sink; the sink's monitor is recorded and
# bench_audio_onsets stamps the arrival of the recorded fragment holding the ringer's first
# non-silent sample on CLOCK_MONOTONIC, the clock on which the program prints each call's
# sessionCreated. The sink had taken the sample from the program's stream by then; the figure is
# late by at most the recorder's 5 ms fragment and wake-up. A sound card would play the sample
# after its own buffer, which the null sink does not have (it takes samples at most one block,
# sink_latency_ms, ahead of their time).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=7
BUILD_DIR="$ROOT/build-test"
BENCH=bench_incoming_call_alert WORK_NAME=callalert HELP_LINES=2,8
. "$ROOT/bench/bench_args.sh"
. "$ROOT/bench/bare_frame.sh"
BARE="$BUILD_DIR/bench/bench_bare_quick"
[ -x "$BARE" ] || { echo "bare program not found: $BARE (build bench_bare_quick)" >&2; exit 2; }
ONSETS="$BUILD_DIR/bench/bench_audio_onsets"
[ -x "$ONSETS" ] || { echo "onset timer not found: $ONSETS (build bench_audio_onsets)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 2; }
for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null \
        || { echo "$tool is needed: apt-get install pulseaudio pulseaudio-utils" >&2; exit 2; }
done
mkdir -m 0700 "$WORK/runtime"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")

# The daemon: its state, runtime and cookie in the work folder, no default script (so no
# device detection, no saved state), only the null sink and a socket. As root it warns that it
# is meant for a system-wide instance and runs as this one anyway.
PULSE="$WORK/pulse"
RATE=48000
mkdir -m 0700 "$PULSE"
printf 'autospawn = no\n' > "$PULSE/client.conf"
export PULSE_SERVER="unix:$PULSE/native" PULSE_COOKIE="$PULSE/cookie" PULSE_CLIENTCONFIG="$PULSE/client.conf"
PULSE_PID='' RECORDER_PID='' ONSETS_PID=''
stop_audio() {
    local pid
    for pid in $RECORDER_PID $ONSETS_PID $PULSE_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap 'stop_audio; rm -rf "$WORK"' EXIT
HOME="$PULSE" XDG_CONFIG_HOME="$PULSE" XDG_RUNTIME_DIR="$PULSE" PULSE_STATE_PATH="$PULSE" \
    PULSE_RUNTIME_PATH="$PULSE" \
    pulseaudio -n --daemonize=no --use-pid-file=no --system=no --exit-idle-time=-1 \
        --log-target="file:$WORK/pulse.log" \
        -L "module-null-sink sink_name=bench_out rate=$RATE" \
        -L "module-native-protocol-unix socket=$PULSE/native auth-anonymous=1" &
PULSE_PID=$!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$PULSE_PID" 2>/dev/null || break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "the PulseAudio daemon did not start:" >&2; cat "$WORK/pulse.log" >&2; exit 1; }
pactl set-default-sink bench_out

# The sink's monitor is recorded for the whole benchmark in 5 ms fragments. A null sink with
# nobody listening renders seconds of silence ahead, and a stream started then is only taken
# after it: suspending and resuming the sink once the recorder listens restarts its clock, so
# that it runs at most the recorder's 5 ms ahead.
mkfifo "$WORK/audio"
"$ONSETS" "$RATE" 500 < "$WORK/audio" > "$WORK/onsets.txt" &
ONSETS_PID=$!
parec -d bench_out.monitor --raw --format=s16le --rate="$RATE" --channels=1 --latency-msec=5 \
    > "$WORK/audio" &
RECORDER_PID=$!
for _ in $(seq 100); do
    pactl list short source-outputs | grep -q . && break
    sleep 0.05
done
pactl suspend-sink bench_out 1
pactl suspend-sink bench_out 0
for _ in $(seq 100); do
    grep -q '^recording_ms=' "$WORK/onsets.txt" && break
    sleep 0.05
done
grep -q '^recording_ms=' "$WORK/onsets.txt" || { echo "the sink's monitor could not be recorded" >&2; exit 1; }
SINK_LATENCY=$(pactl list sinks | sed -n 's/^[[:space:]]*Latency: .*configured \([0-9]*\) usec$/\1/p' \
    | awk '{ printf "%.1f", $1 / 1000 }')

# audible NAME RUN [NEXT]: the ms from the call's sessionCreated to the first sound the
# recording heard after it and before the next call's (NEXT); "none" when nothing was heard.
audible() {
    local arrived until=
    arrived=$(sed -n "s/^$1_arrived_monotonic_ms=//p" "$WORK/run$2.txt")
    [ -z "${3:-}" ] || until=$(sed -n "s/^$3_arrived_monotonic_ms=//p" "$WORK/run$2.txt")
    sed -n 's/^onset_ms=//p' "$WORK/onsets.txt" \
        | awk -v a="$arrived" -v u="${until:-inf}" '$1 >= a && (u == "inf" || $1 < u) { printf "%.1f\n", $1 - a; found = 1; exit }
                                                  END { if (!found) print "none" }'
}

# Sound on, as the program runs for the user.
unset ZELQ_SIM_AUDIO
for run in $(seq "$RUNS"); do
    mkdir -p "$WORK/data$run"
    XDG_DATA_HOME="$WORK/data$run" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
        "${XVFB[@]}" "$EXE" > "$WORK/run$run.txt" 2>/dev/null \
        || { echo "run $run failed" >&2; cat "$WORK/run$run.txt" >&2; exit 1; }
    {
        echo "first_call_ringer_audible_ms=$(audible first_call "$run" later_call)"
        echo "later_call_ringer_audible_ms=$(audible later_call "$run")"
    } >> "$WORK/run$run.txt"
    QT_QPA_PLATFORM=xcb bare_frame_ms "$BARE" "${XVFB[@]}" > "$WORK/bare$run.txt" \
        || { echo "bare run $run failed" >&2; exit 1; }
    echo "run $run: $(grep -v _arrived_monotonic_ms= "$WORK/run$run.txt" | tr '\n' ' ')bare_first_frame_ms=$(cat "$WORK/bare$run.txt")"
done
bare=$(cat "$WORK"/bare*.txt | median)
echo "median bare_first_frame_ms=$bare"
for key in first_call_toast_first_frame_ms first_call_ringer_start_ms first_call_ringer_audible_ms \
           later_call_toast_first_frame_ms later_call_ringer_start_ms later_call_ringer_audible_ms; do
    values=$(cat "$WORK"/run*.txt | sed -n "s/^$key=//p")
    unheard=$(grep -c '^none$' <<<"$values" || true)
    note=
    [ "$unheard" -eq 0 ] || note=", not heard in $unheard of $RUNS runs"
    if [ "$unheard" -eq "$RUNS" ]; then
        echo "median $key=none$note"
        continue
    fi
    value=$(grep -v '^none$' <<<"$values" | median)
    echo "median $key=$value (ratio to the bare first frame $(ratio "$value" "$bare")$note)"
done
echo "sink_latency_ms=$SINK_LATENCY (the null sink's block: how far ahead it takes samples)"
