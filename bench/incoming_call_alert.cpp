// An incoming call's alerting: prints the milliseconds from the core's sessionCreated to the
// call toast's first frame on screen and to the ringer's start. One call a process, on a fresh
// session; incoming_call_alert.sh runs it several times and prints the medians. Not a test.

#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/notification_manager.h"

#include <main_window_fixture.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSupport::WindowEnvironment environment;
    QTextStream out(stdout);

    TestSupport::ConfiguredSession signedIn({});
    Zelq::Sessions::SessionManagerBase* session = signedIn.session();
    Providers::Factory factory(session, session->contactsManager(), nullptr);
    auto notifications = std::make_unique<NotificationManager>();
    notifications->setProviderFactory(&factory);
    auto manager = std::make_unique<Utils::CommunicationsWindowManager>(notifications.get(),
                                                                        session->contactsManager(), nullptr);
    Zelq::Controllers::CommsSessionController* comms = session->commsSessionController();
    // Connected before the manager binds, so that the clock starts before the manager reacts.
    QElapsedTimer timer;
    QObject::connect(comms, &Zelq::Controllers::CommsSessionController::sessionCreated, [&timer] { timer.start(); });
    manager->Initialize(session, &factory);

    qint64 toast = -1;
    qint64 ring = -1;
    QEventLoop done;
    QObject::connect(manager->getCallHelper(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert, [&] {
        if (ring < 0)
            ring = timer.elapsed();
    });
    QMetaObject::Connection framed;
    QObject::connect(notifications.get(), &NotificationManager::notificationsCountChanged, [&] {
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
    TestSupport::simService()->incomingCall(QStringLiteral("caller@example.test"));
    // A toast that never draws ends the run as a failure rather than hanging it.
    QTimer::singleShot(120000, &done, [&done] { done.exit(1); });
    if (done.exec() != 0) {
        out << "no toast frame within two minutes\n";
        return 1;
    }
    out << "toast_first_frame_ms=" << toast << "\n";
    out << "ringer_start_ms=" << ring << "\n";
    manager.reset();
    notifications.reset();
    return 0;
}
