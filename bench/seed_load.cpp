// Loads a seed file into the simulated account model a few times and prints the median
// load time with what was loaded, so runs over seeds of growing size show how load scales;
// then signs in to that account and prints the time from sign-in to sessionOpened.
//
// Usage: bench_seed_load SEED [RUNS]
#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Simulation/AccountModel.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from beginSignin to sessionOpened on the account of the seed, or -1.
qint64 signInTime(const QString& seedPath)
{
    QFile file(seedPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    qputenv("ZELQ_SIM_SEED", QFile::encodeName(seedPath));
    qputenv("ZELQ_SIM_TIMESCALE", "0");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    Zelq::KwoProvider provider;
    Zelq::Client client(nullptr, nullptr);
    bool opened = false;
    QObject::connect(&client, &Zelq::Client::sessionOpened, &client, [&opened] { opened = true; });
    Zelq::LoginHandler* handler = client.getLoginHandler();
    handler->setUsername(seed.value(QStringLiteral("account")).toObject().value(QStringLiteral("user")).toString());
    handler->setPassword(seed.value(QStringLiteral("password")).toString());
    QElapsedTimer timer;
    timer.start();
    handler->beginSignin();
    if (!QTest::qWaitFor([&opened] { return opened; }, 600000))
        return -1;
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    const qint64 signIn = signInTime(args.at(1));
    if (signIn < 0) {
        std::fprintf(stderr, "the sign-in did not open a session\n");
        return 1;
    }
    std::printf("sign-in to sessionOpened %lld ms\n", static_cast<long long>(signIn));
    return 0;
}
