// Loads a seed file into the simulated account model a few times and prints the median
// load time with what was loaded, so runs over seeds of growing size show how load scales.
//
// Usage: bench_seed_load SEED [RUNS]
#include <Zelq/Simulation/AccountModel.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s SEED [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 3;

    Zelq::Simulation::AccountModel model;
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!model.loadFile(args.at(1))) {
            std::fprintf(stderr, "the seed did not load (see the log line)\n");
            return 1;
        }
        times.push_back(timer.elapsed());
    }
    std::sort(times.begin(), times.end());

    int messages = 0;
    for (const auto& chat : model.chats())
        messages += chat.messages.size();
    std::printf("load %lld ms (median of %d): %d contacts, %d history entries, %d chats, %d messages\n",
                static_cast<long long>(times[times.size() / 2]), runs, int(model.contacts().size()),
                int(model.history().size()), int(model.chats().size()), messages);
    return 0;
}
