// Opens 200 conversations on the running program and closes them again, as a user does: calls
// answered from their toast, chats opened from theirs, shares a peer started, ten open at a
// time, every second one in a window of its own and the others as tabs of the main window;
// windows are closed, tabs closed from their close button. Prints resident memory at the start,
// at the peak, after the first ten were closed and after all were closed, with its parts
// (anonymous, file and shared pages; the allocator's resident pages against its live blocks; the
// QML engine's own memory), what the first ten cost once, and how many conversations the program
// still holds. close_conversations.sh runs it. Not a test.

#include "program_setup.h"
#include "resident_memory.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <test_sandbox.h>
#include <visual_items.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QTextStream>

#include <optional>
#include <sim_part.h>

namespace {

using Session = Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
using Toast = QML::CommunicationNotification;

constexpr int kConversations = 200;
// A busy user's desk: ten conversations at once.
constexpr int kOpenAtOnce = 10;

Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }

using Bench::settle;

// Resident memory and its parts at one moment, and the heap's live blocks.
struct Memory
{
    long resident = Bench::residentKb();
    long anonymous = Bench::anonymousKb();
    long file = Bench::fileKb();
    long shared = Bench::sharedKb();
    long heap = Bench::heapInUseKb();
    long heapResident = Bench::heapResidentKb();
    long qmlEngine = Bench::qmlEngineKb();
};

class Desk
{
public:
    explicit Desk(ZULKApplication* app) : m_App(app) {}

    Utils::CommunicationsWindowManager* comms() const { return m_App->commsWindowManager(); }

    // The conversation with that party, once it has its state object.
    Session* conversation(const QString& peer) const
    {
        Zelq::Controllers::CommsSessionController* controller =
            m_App->getCurrentSession() ? m_App->getCurrentSession()->commsSessionController() : nullptr;
        Session* found = nullptr;
        const bool made = QTest::qWaitFor([&] {
            found = controller ? controller->getSession(peer) : nullptr;
            if (!found && controller)
                found = controller->getChatSession(peer);
            return found && comms()->getUiData(found);
        });
        return made ? found : nullptr;
    }

    QQuickItem* toastItem(Session* session, Toast::NotificationType type, const QString& name) const
    {
        QQuickItem* found = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            Toast* toast = m_App->notificationManager()->findNotification(session, type);
            QQuickItem* root = toast && toast->isExposed() ? toast->contentItem()->childItems().value(0) : nullptr;
            found = name.isEmpty() ? root : TestSupport::findVisualItem(root, name);
            return found && TestSupport::settledInPlace(found);
        });
        return shown ? found : nullptr;
    }

    QML::CommunicationsWindow* shownWindow(Session* session) const
    {
        QML::CommunicationsWindow* window = comms()->getWindow(session);
        return window && window->isExposed() ? window : nullptr;
    }

    // Conversation i, opened as the user does and shown where the program puts it.
    bool open(int i)
    {
        const QString peer = QStringLiteral("peer%1@example.test").arg(i);
        Session* session = nullptr;
        switch (i % 3) {
        case 0:
            TestSupport::simCalls().incomingCall(peer);
            session = conversation(peer);
            if (!session
                || !TestSupport::clickItem(toastItem(session, Toast::CallNotification, QStringLiteral("answerAction4"))))
                return false;
            break;
        case 1:
            TestSupport::simChat().incomingChat(peer, QStringLiteral("Hello from %1").arg(i));
            session = conversation(peer);
            // The whole toast accepts the chat.
            if (!session || !TestSupport::clickItem(toastItem(session, Toast::ChatNotification, QString())))
                return false;
            break;
        default:
            // A share has no toast; the user opens it from the main window's list.
            TestSupport::simShares().incomingShare(peer);
            session = conversation(peer);
            if (!session)
                return false;
            comms()->showCommsUi(session, true);
            break;
        }
        Utils::CommunicationSessionUiData* uiData = comms()->getUiData(session);
        if (!QTest::qWaitFor([&] { return uiData && uiData->getUiShowMode() == Utils::CommsUIDefs::ShownInTab; }))
            return false;
        // Every second one goes to a window of its own, as dragging its tab out of the bar does.
        if (i % 2 == 0) {
            QMetaObject::invokeMethod(uiData, "detachTab");
            if (!QTest::qWaitFor([&] { return shownWindow(session) != nullptr; }))
                return false;
        }
        m_Open << session;
        return true;
    }

    // The close button of the main window's current tab, which the bar keeps in view.
    QQuickItem* currentTabClose() const
    {
        for (QQuickItem* tab : TestSupport::itemsNamed(m_App->mainWindow()->contentItem(),
                                                      QStringLiteral("communicationTab")))
            if (tab->property("current").toBool())
                return TestSupport::findVisualItem(tab, QStringLiteral("tabCloseButton"));
        return nullptr;
    }

    // Windows closed, each tab chosen and closed from its button. Returns how many of the
    // conversations the program still holds afterwards.
    int closeAll()
    {
        Models::TabbedCommunicationsModel* tabs = comms()->getTabbedCommunicationsModel();
        for (const QPointer<Session>& session : qAsConst(m_Open)) {
            Utils::CommunicationSessionUiData* uiData = session ? comms()->getUiData(session) : nullptr;
            if (!uiData)
                continue;
            if (QPointer<QML::CommunicationsWindow> window = comms()->getWindow(session)) {
                window->close();
                // One that stays is counted below.
                (void)QTest::qWaitFor([&] { return !window; });
                continue;
            }
            if (uiData->getUiShowMode() != Utils::CommsUIDefs::ShownInTab)
                continue;
            // Chosen as from the bar's overflow list, which brings it to the front.
            tabs->setCurrentTab(uiData, true);
            const int before = tabs->rowCount();
            QQuickItem* close = nullptr;
            if (QTest::qWaitFor([&] {
                    close = uiData->isActiveTab() ? currentTabClose() : nullptr;
                    return close && TestSupport::settledInPlace(close);
                })
                && TestSupport::clickItem(close))
                (void)QTest::qWaitFor([&] { return tabs->rowCount() < before; });
        }
        int held = 0;
        (void)QTest::qWaitFor([&] {
            held = 0;
            for (const QPointer<Session>& session : qAsConst(m_Open))
                held += session ? 1 : 0;
            return held == 0;
        });
        m_Open.clear();
        return held;
    }

private:
    ZULKApplication* m_App;
    QList<QPointer<Session>> m_Open;
};

} // namespace

int main()
{
    TestSupport::Sandbox sandbox;
    Bench::Client client;
    ZULKApplication& app = client.app;
    QTextStream out(stdout);
    if (!client.started) {
        out << "the client did not start\n";
        return 1;
    }
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KAudioCallsEnabled, true);
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KOpenUiForAudioCall, true);
    service()->openTestSession();
    Zelq::Sessions::SessionManagerBase* session = app.getCurrentSession();
    if (!session || !QTest::qWaitFor([&] { return app.mainWindow() && app.mainWindow()->isExposed(); })) {
        out << "no main window\n";
        return 1;
    }
    // Answering another call holds the one before; closing a call ends it: no question asked.
    Zelq::Setting::Settings user(0, session->userLocalData());
    user.setValue(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(Zelq::Setting::AskBeforeHoldingCall)), false);
    user.setValue(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(Zelq::Setting::AskBeforeEndingCommunication)),
                  false);
    // The service keeps its own timing from here: a call rings until it is answered, as for a
    // user (at the tests' time scale every delay is due at once, the caller's giving up too).
    service()->clock()->setTimeScale(1.0);
    settle();
    const Memory start;

    Desk desk(&app);
    std::optional<Memory> afterFirst;
    int held = 0;
    for (int first = 0; first < kConversations; first += kOpenAtOnce) {
        for (int i = first; i < qMin(kConversations, first + kOpenAtOnce); ++i) {
            if (!desk.open(i)) {
                out << "conversation " << i << " did not open\n";
                return 1;
            }
        }
        settle();
        held += desk.closeAll();
        // The simulated service's record of requests is the stand-in server's, not the
        // program's memory.
        service()->clearRequests();
        settle();
        if (!afterFirst)
            afterFirst.emplace();
    }
    const Memory after;
    const auto percent = [&start](long kb) {
        return QString::number(100.0 * (kb - start.resident) / start.resident, 'f', 1);
    };
    const auto split = [](const Memory& m) {
        return QStringLiteral("anonymous %1, file %2, shared %3 kB").arg(m.anonymous).arg(m.file).arg(m.shared);
    };

    out << "conversations opened and closed: " << kConversations << " (" << kOpenAtOnce << " open at a time)\n";
    out << "resident memory at the start: " << start.resident << " kB (" << split(start) << ")\n";
    out << "resident memory at the peak: " << Bench::peakResidentKb() << " kB\n";
    out << "resident memory after closing the first " << kOpenAtOnce << ": " << afterFirst->resident << " kB (+"
        << percent(afterFirst->resident) << "% of the start; " << split(*afterFirst) << ")\n";
    out << "resident memory after closing all: " << after.resident << " kB (+" << percent(after.resident)
        << "% of the start; " << split(after) << ")\n";
    out << "heap in use at the start: " << start.heap << " kB, after closing the first " << kOpenAtOnce << ": "
        << afterFirst->heap << " kB, after closing all: " << after.heap << " kB\n";
    out << "allocator's resident pages at the start: " << start.heapResident << " kB, after closing the first "
        << kOpenAtOnce << ": " << afterFirst->heapResident << " kB, after closing all: " << after.heapResident
        << " kB\n";
    // What the first conversations add once and later ones reuse: the engine's compiled types and
    // pools, library pages read for the first time.
    out << "one-time cost of the first " << kOpenAtOnce << " (growth to after closing them): heap in use +"
        << afterFirst->heap - start.heap << " kB, QML engine's own memory +" << afterFirst->qmlEngine - start.qmlEngine
        << " kB, file pages +" << afterFirst->file - start.file << " kB\n";
    out << "growth over the other " << kConversations - kOpenAtOnce << ": resident +"
        << after.resident - afterFirst->resident << " kB, heap in use +" << after.heap - afterFirst->heap << " kB\n";
    out << "conversations still held after closing: " << held << "\n";
    out.flush();
    TestSupport::simSession().closeSession();
    settle();
    return 0;
}
