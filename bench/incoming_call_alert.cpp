// An incoming call's alerting: prints the milliseconds from the core's sessionCreated to the
// call toast's first frame on screen and to the ringer's play request, for the first call of
// a fresh session and for a later one, and the CLOCK_MONOTONIC time of each sessionCreated so
// that a recording of the audio output can tell when the ringer was heard;
// incoming_call_alert.sh runs it several times and prints the medians. Not a test.

#include "program_setup.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/notification_manager.h"

#include <main_window_fixture.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <memory>
#include <sim_part.h>

int main(int argc, char** argv)
{
    Bench::startAsTheProgram();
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
    double arrived = 0;
    QObject::connect(comms, &Zelq::Controllers::CommsSessionController::sessionCreated, [&timer, &arrived] {
        timer.start();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        arrived = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    });
    manager->Initialize(session, &factory);
    // The service keeps its own timing from here: an unanswered call rings until its caller
    // gives up, as for a user (the session's fixture had every stand-in delay at 0).
    TestSupport::simService()->clock()->setTimeScale(1.0);
    // A call rings a while after the session opened, as for a user: what the session prepares
    // in the background has had its second.
    QTest::qWait(1000);

    // One call after another, from different callers, each ended by its caller a second after
    // its toast has drawn: the first call of the session and a later one.
    const QStringList callers{QStringLiteral("caller@example.test"), QStringLiteral("later@example.test")};
    const QStringList names{QStringLiteral("first_call"), QStringLiteral("later_call")};
    for (int i = 0; i < callers.size(); ++i) {
        qint64 toast = -1;
        qint64 ring = -1;
        QEventLoop done;
        QMetaObject::Connection rang = QObject::connect(
            manager->getCallHelper(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert, [&] {
                if (ring < 0)
                    ring = timer.elapsed();
            });
        QMetaObject::Connection framed;
        QMetaObject::Connection counted =
            QObject::connect(notifications.get(), &NotificationManager::notificationsCountChanged, [&] {
                if (framed)
                    return;
                QQuickWindow* window =
                    notifications->getNotification([](QML::CommunicationNotification*) { return true; });
                if (window)
                    framed = QObject::connect(window, &QQuickWindow::frameSwapped, &done, [&] {
                        if (toast < 0)
                            toast = timer.elapsed();
                        done.quit();
                    });
            });
        const QString id = TestSupport::simCalls().incomingCall(callers.at(i));
        // A toast that never draws ends the run as a failure rather than hanging it.
        QTimer::singleShot(120000, &done, [&done] { done.exit(1); });
        if (done.exec() != 0) {
            out << "no toast frame within two minutes\n";
            return 1;
        }
        QObject::disconnect(rang);
        QObject::disconnect(counted);
        QObject::disconnect(framed);
        out << names.at(i) << "_toast_first_frame_ms=" << toast << "\n";
        out << names.at(i) << "_ringer_start_ms=" << ring << "\n";
        out << names.at(i) << "_arrived_monotonic_ms=" << QString::number(arrived, 'f', 1) << "\n";
        out.flush();
        // The call rings on for a second, so that its ringer is heard before the caller gives
        // up; then it ends and its toast goes before the next one rings.
        QTest::qWait(1000);
        QPointer<QWindow> shown = notifications->getNotification([](QML::CommunicationNotification*) { return true; });
        TestSupport::simCalls().remoteHangUp(id);
        if (shown && shown->isVisible()) {
            QEventLoop gone;
            QTimer::singleShot(120000, &gone, [&gone] { gone.exit(1); });
            QObject::connect(shown, &QWindow::visibleChanged, &gone, [&gone](bool visible) {
                if (!visible)
                    gone.quit();
            });
            QObject::connect(shown, &QObject::destroyed, &gone, [&gone] { gone.quit(); });
            if (gone.exec() != 0) {
                out << "the toast stayed after the call ended\n";
                return 1;
            }
        }
        // A second's silence, so that a recording tells the next ringer from this one's end.
        if (i + 1 < callers.size())
            QTest::qWait(1000);
    }
    manager.reset();
    notifications.reset();
    return 0;
}
