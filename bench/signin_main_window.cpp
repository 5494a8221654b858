// Prints the milliseconds from pressing "Sign In" to the main window's first frame, for the
// seed the environment names (ZELQ_SIM_SEED). bench/signin.sh runs it over the demo and the
// scale seeds and prints the medians. Not a test.

#include "program_setup.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Simulation/Service.h>

#include <sim_part.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>


#include <atomic>

namespace {
// Runs the event loop until `done` holds, checking it between events; false after two minutes.
template <typename Condition>
bool runUntil(Condition done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, [&loop] { loop.exit(1); });
    check.start(0);
    return done() || loop.exec() == 0;
}
} // namespace

int main()
{
    Bench::Client client;
    ZULKApplication& app = client.app;
    QTextStream out(stdout);
    if (!client.started) {
        out << "the client did not start\n";
        return 1;
    }
    if (!runUntil([&] { return app.loginWindow() && app.loginWindow()->isVisible(); })) {
        out << "no sign-in window\n";
        return 1;
    }
    TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
    Zelq::LoginHandler* login = app.getClient()->getLoginHandler();
    // The account and password of the seed, as a user would type them.
    QFile seedFile(qEnvironmentVariable("ZELQ_SIM_SEED"));
    if (!seedFile.open(QIODevice::ReadOnly)) {
        out << "ZELQ_SIM_SEED names no readable seed\n";
        return 1;
    }
    const QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
    login->setUsername(seed.value("account").toObject().value("user").toString());
    login->setPassword(seed.value("password").toString());

    QElapsedTimer timer;
    // Written by the render thread where there is one.
    std::atomic<qint64> firstFrame{-1};
    timer.start();
    login->beginSignin();
    // The window is made and shown within one event; its first frame comes in a later one.
    if (!runUntil([&] { return app.mainWindow() != nullptr; })) {
        out << "no main window\n";
        return 1;
    }
    QObject::connect(app.mainWindow(), &QQuickWindow::frameSwapped, app.mainWindow(),
                     [&] {
                         if (firstFrame < 0)
                             firstFrame = timer.elapsed();
                     },
                     Qt::DirectConnection);
    if (!runUntil([&] { return firstFrame >= 0; })) {
        out << "the main window drew no frame\n";
        return 1;
    }
    out << "sign-in to main window first frame: " << firstFrame.load() << " ms\n";
    out.flush();
    TestSupport::simSession().closeSession();
    return 0;
}
