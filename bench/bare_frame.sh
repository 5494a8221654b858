# Sourced by the benchmarks that print their figures beside the bare Qt Quick program's first
# frame, so that each figure is also a ratio measured in the same run on the same machine.
#
# bare_frame_ms BARE [PREFIX...]: runs the bare program once (under the prefix, such as
# xvfb-run and its options) and prints the milliseconds from its start to its first frame.
bare_frame_ms() {
    local bare=$1 out start frame
    shift
    out=$("$@" sh -c 'echo "start $(date +%s%3N)"; exec "$0" --quit-after-first-frame' "$bare" 2>/dev/null) \
        || return 1
    start=$(sed -n 's/^start //p' <<<"$out")
    frame=$(sed -n 's/^first frame //p' <<<"$out")
    [ -n "$start" ] && [ -n "$frame" ] || return 1
    echo $((frame - start))
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
