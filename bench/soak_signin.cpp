// Soak benchmark: 100 sign-in/sign-out cycles on the simulated service through the sign-in
// window's path, printing resident memory after cycles 1, 10, 50 and 100 and the growth from
// cycle 10 to 100. Exits 1 when a cycle fails.
#include "signed_in_session.h"

#include "resident_memory.h"

#include <QApplication>

#include <cstdio>

using Bench::residentKb;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cycles = 100;

    TestSupport::SignedInSession fixture;
    long atTen = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        // The fixture signed in for the first cycle.
        if (!fixture.signIn() || !fixture.signOut()) {
            std::fprintf(stderr, "cycle %d: sign-in or sign-out did not finish\n", cycle);
            return 1;
        }
        if (cycle == 1 || cycle == 10 || cycle == 50 || cycle == cycles) {
            const long kb = residentKb();
            std::printf("after cycle %3d: resident memory %ld kB\n", cycle, kb);
            if (cycle == 10)
                atTen = kb;
            if (cycle == cycles)
                std::printf("growth from cycle 10 to %d: %ld kB (%.2f MB)\n", cycles, kb - atTen,
                            (kb - atTen) / 1024.0);
        }
        std::fflush(stdout);
    }
    return 0;
}
