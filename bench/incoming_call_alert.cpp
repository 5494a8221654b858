// An incoming call's alerting: prints, for each of several calls and then as medians, the
// milliseconds from the core's sessionCreated to the call toast's first frame on screen and
// to the ringer's start. Not a test: run it by hand under a display (xvfb-run).

#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "notification_manager.h"

#include <main_window_fixture.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSupport::WindowEnvironment environment;
    QTextStream out(stdout);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    TestSupport::ConfiguredSession signedIn({});
    Zelq::Sessions::SessionManagerBase* session = signedIn.session();
    Providers::Factory factory(session, session->contactsManager(), nullptr);
    auto notifications = std::make_unique<NotificationManager>();
    notifications->setProviderFactory(&factory);
    auto manager = std::make_unique<Utils::CommunicationsWindowManager>(notifications.get(),
                                                                        session->contactsManager(), nullptr);
    manager->Initialize(session, &factory);
    Zelq::Controllers::CommsSessionController* comms = session->commsSessionController();

    std::vector<qint64> toastMs;
    std::vector<qint64> ringMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        qint64 toast = -1;
        qint64 ring = -1;
        QEventLoop done;
        // Made before the manager's own connection is reached, so the clock starts first.
        auto created = QObject::connect(comms, &Zelq::Controllers::CommsSessionController::sessionCreated,
                                        [&timer] { timer.start(); });
        auto rang = QObject::connect(manager->getCallHelper(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert,
                                     [&] {
                                         if (ring < 0)
                                             ring = timer.elapsed();
                                     });
        QMetaObject::Connection framed;
        auto counted = QObject::connect(notifications.get(), &NotificationManager::notificationsCountChanged, [&] {
            if (framed)
                return;
            QQuickWindow* window = notifications->getNotification([](QML::CommunicationNotification*) { return true; });
            if (window)
                framed = QObject::connect(window, &QQuickWindow::frameSwapped, &done, [&] {
                    if (toast < 0)
                        toast = timer.elapsed();
                    done.quit();
                });
        });
        const QString caller = QStringLiteral("caller%1@example.test").arg(run);
        const QString id = TestSupport::simService()->incomingCall(caller);
        QTimer::singleShot(120000, &done, [&done] { done.exit(1); });
        const bool drawn = done.exec() == 0;
        QObject::disconnect(created);
        QObject::disconnect(rang);
        QObject::disconnect(counted);
        QObject::disconnect(framed);
        if (!drawn) {
            out << "no toast frame within two minutes\n";
            return 1;
        }
        out << "run=" << run + 1 << " toast_first_frame_ms=" << toast << " ringer_start_ms=" << ring << "\n";
        toastMs.push_back(toast);
        ringMs.push_back(ring);
        TestSupport::simService()->remoteHangUp(id);
        notifications->removeNotifications();
        QCoreApplication::processEvents();
    }
    out << "median_toast_first_frame_ms=" << median(toastMs) << "\n";
    out << "median_ringer_start_ms=" << median(ringMs) << "\n";
    manager.reset();
    notifications.reset();
    return 0;
}
