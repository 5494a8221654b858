// A conversation opened from the main window's contact list, as a user opens it: a right click
// on the contact's row and Chat (or Audio Call) pressed in its menu. Prints the milliseconds from
// that press to the first frame of the conversation's window, for a peer whose chat history holds
// the number of messages given (default 0), and the resident memory the open conversation holds
// once settled: a chat ("chat", the default), a call ("call") or a call in which the peer then
// shares a screen ("share"). One measurement a process; open_conversation.sh runs it several
// times and prints the medians. Not a test.

#include "program_setup.h"
#include "resident_memory.h"

#include "Models/left_pane_buttons_model.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <test_sandbox.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTextStream>
#include <sim_part.h>

namespace {

const QString kPeer = QStringLiteral("opened.peer@kestrov.invalid");
const QString kPeerName = QStringLiteral("Opened Peer");
const QString kOwn = QStringLiteral("alice@kestrov.invalid");

Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }

// Times the first frame of the first conversation window that shows after the press.
class FirstConversationFrame : public QObject
{
public:
    explicit FirstConversationFrame(const QElapsedTimer& timer) : m_Timer(timer) {}

    qint64 elapsed() const { return m_Elapsed.loadAcquire(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_Watched) {
            if (auto* window = qobject_cast<QML::CommunicationsWindow*>(watched)) {
                m_Watched = true;
                // The frame may be swapped on the render thread.
                connect(window, &QQuickWindow::frameSwapped, this, [this] {
                    if (m_Elapsed.loadAcquire() < 0)
                        m_Elapsed.storeRelease(m_Timer.elapsed());
                }, Qt::DirectConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_Timer;
    bool m_Watched = false;
    QAtomicInteger<qint64> m_Elapsed{-1};
};

} // namespace

int main(int argc, char** argv)
{
    const int messages = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    const QByteArray kind = argc > 2 ? QByteArray(argv[2]) : QByteArray("chat");
    const bool call = kind == "call" || kind == "share";
    TestSupport::Sandbox sandbox;
    Bench::Client client;
    ZULKApplication& app = client.app;
    QTextStream out(stdout);
    if (!client.started) {
        out << "the client did not start\n";
        return 1;
    }
    // Conversations open in windows of their own; the contact's menu is the window's own.
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::QmlPopupMenus), true);
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KWindowPolicy, QStringLiteral("always"));
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KChatEnabled, true);
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KAudioCallsEnabled, true);
    TestSupport::simSession().setConfigValue(Zelq::Configuration::KOpenUiForAudioCall, true);
    TestSupport::simPeople().addContact({{"jid", kPeer}, {"displayName", kPeerName}});
    QStringList texts;
    texts.reserve(messages);
    for (int i = 0; i < messages; ++i)
        texts << QStringLiteral("Message %1 of the history").arg(i);
    TestSupport::simChat().addChatHistory(kPeer, 0, {kPeer, kOwn}, texts);
    service()->openTestSession();
    QML::MainWindow* main = nullptr;
    if (!app.getCurrentSession()
        || !QTest::qWaitFor([&] { return (main = app.mainWindow()) && main->isExposed(); }, 60000)) {
        out << "no main window\n";
        return 1;
    }
    main->requestActivate();
    if (!TestSupport::clickItem(
            TestSupport::leftPaneButton(main, Models::LeftPaneButtonsModel::ActiveViewType::Contacts))) {
        out << "no contacts view\n";
        return 1;
    }
    QQuickItem* row = nullptr;
    if (!QTest::qWaitFor([&] { return (row = TestSupport::contactListRow(main->contentItem(), kPeerName)); }, 60000)
        || !TestSupport::openContextMenu(row)) {
        out << "no menu on the contact's row\n";
        return 1;
    }
    // What the session prepares in the background has had its second, as for a user.
    QTest::qWait(1000);
    Bench::settle();
    const long before = Bench::residentKb();

    QElapsedTimer timer;
    FirstConversationFrame frame(timer);
    app.installEventFilter(&frame);
    timer.start();
    const QString entry = call ? QStringLiteral("Audio Call") : QStringLiteral("Chat");
    if (!TestSupport::chooseFromContextMenu(main, entry)) {
        out << "no " << entry << " in the contact's menu\n";
        return 1;
    }
    if (!QTest::qWaitFor([&] { return frame.elapsed() >= 0; }, 120000)) {
        out << "no conversation frame within two minutes\n";
        return 1;
    }
    app.removeEventFilter(&frame);
    if (kind == "share") {
        TestSupport::simShares().incomingShare(kPeer);
        // The share's first frames are drawn.
        QTest::qWait(1000);
    }
    Bench::settle();
    out << "conversation=" << kind << "\n";
    out << "history_messages=" << messages << "\n";
    out << "conversation_first_frame_ms=" << frame.elapsed() << "\n";
    out << "conversation_resident_kb=" << Bench::residentKb() - before << "\n";
    out.flush();
    TestSupport::simSession().closeSession();
    return 0;
}
