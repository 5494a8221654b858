// Reads raw signed 16-bit mono audio at RATE Hz on standard input (a recorder such as parec
// writing a sink's monitor) and prints, as it goes, "recording_ms=<CLOCK_MONOTONIC ms>" when
// the first samples arrive and one line for each sound that starts after at least GAP ms of
// silence: "onset_ms=<CLOCK_MONOTONIC ms>", the arrival of the read that held its first
// non-silent sample. The sink had taken the sample by then: that time is never early,
// and late only by the recorder's fragment and wake-up, whatever samples it may have lost.
// Used by incoming_call_alert.sh. Not a test.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RATE GAP_MS < raw s16le mono\n", argv[0]);
        return 2;
    }
    const double rate = std::atof(argv[1]);
    const int64_t gap = int64_t(std::atof(argv[2]) * rate / 1000.0);
    if (rate <= 0 || gap <= 0) {
        std::fprintf(stderr, "rate and gap must be positive\n");
        return 2;
    }
    int64_t samples = 0;
    int64_t lastLoud = -gap - 1;
    unsigned char buffer[65536];
    size_t carried = 0; // an odd byte left from the previous read
    bool recording = false;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer + carried, sizeof buffer - carried);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const double arrived = nowMs();
        if (!recording) {
            recording = true;
            std::printf("recording_ms=%.1f\n", arrived);
            std::fflush(stdout);
        }
        const size_t bytes = carried + size_t(got);
        const size_t whole = bytes / 2;
        for (size_t i = 0; i < whole; ++i) {
            const auto value = int16_t(uint16_t(buffer[2 * i]) | uint16_t(buffer[2 * i + 1]) << 8);
            const int64_t n = samples + int64_t(i);
            if (value != 0) {
                if (n - lastLoud > gap) {
                    std::printf("onset_ms=%.1f\n", arrived);
                    std::fflush(stdout);
                }
                lastLoud = n;
            }
        }
        samples += int64_t(whole);
        carried = bytes % 2;
        if (carried)
            buffer[0] = buffer[bytes - 1];
    }
    return 0;
}
