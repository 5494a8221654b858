/*
 * Drives desktop sharing through CommunicationSessionUiData and checks the two windows it opens,
 * the selector and the control panel, along with error texts, sharer names and alerts. Most tests
 * build a ShareConversation, change the share through the simulation or through window signals,
 * and then compare visible state, share state and the requests sent. Request counts run on across
 * tests, so a test reads the count first and compares the difference. Windows are deleted through
 * the event loop, so tests hold them in a QPointer and wait for it to become null. Spies are made
 * just before the step whose signals they count.
 */
#include "register_types.h"
#include "Utils/communication_session_ui_data.h"
#include "Models/Chat/message_model.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/components/share_selector.h"
#include "libqml/window/window.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <session_image_providers.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <variant_guard.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareControllerBrix.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationSessionUiData;
using Zelq::Share::ShareBase;
using Zelq::Share::ShareBrix;
using Zelq::Simulation::Service;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// A user setting, guarded through the session; the number is unique only within its scope.
constexpr int kPanelSizeSetting = 79;

Service* sim() { return Service::instance(); }

// Lets the window base's close run as the window system would deliver it.
void closeWindow(QWindow* window)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the close handlers have run when this returns.
    QCloseEvent close;
    QCoreApplication::sendEvent(window, &close);
}

// Counts the requests recorded so far under exactly this name. The figure has no meaning alone;
// callers take it before and after a step.
int requestCount(const char* what) { return TestSupport::requestsNamed(QString::fromLatin1(what)).size(); }
} // namespace

// A conversation with an idle Brix share, its state object and, on request, a window that
// shows it; the share windows go before the fixture.
class ShareConversation
{
public:
    // The guard and the image providers are built from the fixture, which therefore has to be the
    // first member. The caller's options are copied and brixShare is set last, so extra cannot
    // turn it off.
    explicit ShareConversation(const QVariantMap& extra = {})
        : m_PanelSize(m_Fixture.session(), kPanelSizeSetting), m_Previews(m_Fixture.factory())
    {
        QVariantMap opts = extra;
        opts.insert(QStringLiteral("brixShare"), true);
        m_UiData = m_Fixture.simulated(kPeer, opts);
    }
    // The panel saves its size when it goes: before the size setting is put back.
    ~ShareConversation()
    {
        // The state object can be null if the simulated conversation could not be made. A window
        // that was not opened is a null pointer, which delete ignores.
        if (m_UiData) {
            delete m_UiData->getShareControlPanel();
            delete m_UiData->getShareSelector();
        }
        delete m_Window.data();
        // Windows closed during a test may still wait for their deferred deletion. Running it here
        // makes them go while the fixture, the session and the size guard still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CommunicationSessionUiData* uiData() const { return m_UiData; }
    Zelq::Controllers::CommunicationSession* session() const { return m_Fixture.simulatedSession(); }
    Zelq::Share::ShareControllerBrix* shareController() const
    {
        return m_Fixture.session()->shareControllerBrix();
    }
    // Looks the share up anew on each call, so after a replacement it returns the current one. It
    // gives null without a session, without a share or for a share of another kind.
    ShareBrix* share() const
    {
        return m_Fixture.simulatedSession() ? qobject_cast<ShareBrix*>(m_Fixture.simulatedSession()->getShare())
                                            : nullptr;
    }
    // Call this once per conversation, since the destructor deletes only the window held last. The
    // geometry is set before the window is connected, so positions worked out from it are right
    // from the start.
    QML::Window* showInWindow(const QRect& geometry)
    {
        m_Window = new QML::Window;
        m_Window->setGeometry(geometry);
        m_UiData->connectWindowSpecificSignals(m_Window, false);
        return m_Window;
    }

private:
    TestSupport::ConversationFixture m_Fixture;
    TestSupport::UserSettingGuard m_PanelSize;
    TestSupport::SessionImageProviders m_Previews;
    CommunicationSessionUiData* m_UiData = nullptr;
    // Becomes null by itself if the window is deleted elsewhere, which keeps the delete in the
    // destructor harmless.
    QPointer<QML::Window> m_Window;
};

class TestSessionShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The simulation comes first and lasts for the whole class; each ShareConversation then
        // makes its own fixture on top of it.
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
        // The selector's view draws its tiles with the program's own items.
        QML::registerTypes();
    }
    void cleanupTestCase() { m_Client.reset(); }

    void selectorOpens_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("stateAfter");
        QTest::addColumn<int>("pauses");
        QTest::newRow("no share") << 0 << 0 << 0;
        QTest::newRow("joined") << 4 << 4 << 0;
        // Only a running share is paused by the selector: state 5 becomes 6 with one pause
        // request. States 0, 4 and 6 stay as they are and send none.
        QTest::newRow("sharing") << 5 << 6 << 1;
        QTest::newRow("paused") << 6 << 6 << 0;
    }
    void selectorOpens()
    {
        QFETCH(int, state);
        QFETCH(int, stateAfter);
        QFETCH(int, pauses);
        ShareConversation conversation;
        QVERIFY(conversation.uiData());
        TestSupport::simConversations().setShareState(kPeer, state);
        // Both counts are taken after the share state was set up, so that requests from that step
        // are left out.
        const int scrapes = requestCount("share.updateScrapers");
        const int paused = requestCount("share.pause");
        QSignalSpy visible(conversation.uiData(), &CommunicationSessionUiData::shareDialogVisibleChanged);

        // The selector is asked for through the session's signal here, and by a direct call
        // further down; both ways have to lead to the same window.
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kPeer, QStringLiteral("openShareSelector")));

        QML::ShareSelector* selector = conversation.uiData()->getShareSelector();
        QVERIFY(selector);
        QVERIFY(selector->isVisible());
        QCOMPARE(selector->title(), QStringLiteral("Share"));
        QCOMPARE(selector->minimumSize(), QSize(608, 448));
        QVERIFY(conversation.uiData()->isShareDialogVisible());
        QCOMPARE(visible.count(), 1);
        // The preparing flag is set on the share while the selector is open, and the tests of its
        // closing check that it is cleared again.
        QVERIFY(conversation.share()->isPreparingShare());
        QCOMPARE(requestCount("share.updateScrapers"), scrapes + 1);
        QCOMPARE(requestCount("share.pause"), paused + pauses);
        QCOMPARE(conversation.share()->getState(), stateAfter);

        // A second request reuses the window.
        conversation.uiData()->openShareTargetSelector();
        QCOMPARE(conversation.uiData()->getShareSelector(), selector);
    }

    void selectorCentresOnConversationWindow()
    {
        ShareConversation conversation;
        QML::Window* window = conversation.showInWindow(QRect(0, 0, 800, 600));
        conversation.uiData()->openShareTargetSelector();
        QML::ShareSelector* selector = conversation.uiData()->getShareSelector();
        QVERIFY(selector);
        // QRect::center() works with inclusive edges, so an 800 by 600 window at the origin has
        // its centre at (399, 299). A selector at its minimum size of 608 by 448 would land at
        // (95, 75).
        const QPoint expected = QRect(0, 0, 800, 600).center() - QPoint(selector->width() / 2, selector->height() / 2);
        QCOMPARE(selector->position(), expected);
        QCOMPARE(selector->screen(), window->screen());
    }

    // Cancelling restarts a share the selector paused; closing the window only hides it.
    void selectorEnds_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QList<bool>>("aero");
        // These are the arguments of the aero calls on the share in order: off when the selector
        // opens and, in some endings, on again when it closes.
        const QList<bool> off{false};
        const QList<bool> offOn{false, true};
        QTest::newRow("cancel, no share") << 0 << true << 0 << off;
        // Opening the selector pauses state 5, and cancelling sends one start to resume it. A
        // share that was already at 6 was not paused by the selector, so cancelling leaves it
        // paused.
        QTest::newRow("cancel, sharing") << 5 << true << 1 << off;
        QTest::newRow("cancel, paused before") << 6 << true << 0 << off;
        QTest::newRow("close, no share") << 0 << false << 0 << offOn;
        QTest::newRow("close, joined") << 4 << false << 0 << offOn;
        // Closing does not restart the share, which stays paused. It is also the one closing row
        // without the second aero call; with no share, joined or viewing the effect comes back on.
        QTest::newRow("close, sharing") << 5 << false << 0 << off;
        QTest::newRow("close, viewing") << 7 << false << 0 << offOn;
    }
    void selectorEnds()
    {
        QFETCH(int, state);
        QFETCH(bool, cancel);
        QFETCH(int, starts);
        QFETCH(QList<bool>, aero);
        ShareConversation conversation;
        TestSupport::simConversations().setShareState(kPeer, state);
        conversation.uiData()->openShareTargetSelector();
        QPointer<QML::ShareSelector> selector = conversation.uiData()->getShareSelector();
        QVERIFY(selector);
        const int started = requestCount("share.start");

        if (cancel)
            emit selector->cancelled();
        else
            closeWindow(selector);

        // The dialog flag, the requests and the aero calls are settled as soon as the signal or
        // close event has been handled. The window object itself goes later, hence the wait after
        // them.
        QVERIFY(!conversation.uiData()->isShareDialogVisible());
        QCOMPARE(requestCount("share.start"), started + starts);
        QCOMPARE(conversation.share()->aeroCalls(), aero);
        QTRY_VERIFY(!selector);
        QVERIFY(!conversation.share()->isPreparingShare());
    }

    // Three ways in which the selector goes without the user touching it: a share to view, a join
    // during preparation, and a direct call. All of them must clear the preparing flag too.
    void selectorGoesWithShareProgress_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("viewing a share") << "viewing";
        QTest::newRow("joined while preparing") << "joined";
        QTest::newRow("closed by the conversation") << "close";
    }
    void selectorGoesWithShareProgress()
    {
        QFETCH(QString, event);
        ShareConversation conversation;
        conversation.uiData()->openShareTargetSelector();
        QPointer<QML::ShareSelector> selector = conversation.uiData()->getShareSelector();
        QVERIFY(selector);
        if (event == QLatin1String("viewing"))
            TestSupport::simConversations().setShareState(kPeer, ShareBase::ViewingShare);
        else if (event == QLatin1String("joined"))
            sim()->joinShareWhilePreparing(kPeer);
        else
            conversation.uiData()->closeShareTargetSelector();
        QTRY_VERIFY(!selector);
        QVERIFY(!conversation.share()->isPreparingShare());
    }

    void acceptingOpensPanelTopRight()
    {
        ShareConversation conversation;
        QML::Window* window = conversation.showInWindow(QRect(50, 50, 800, 600));
        conversation.uiData()->openShareTargetSelector();
        QPointer<QML::ShareSelector> selector = conversation.uiData()->getShareSelector();
        // Made after the selector was opened, so the count covers just the step of accepting.
        QSignalSpy forward(conversation.uiData(), &CommunicationSessionUiData::showAndActivateWindow);

        emit selector->accepted();

        QML::ShareControlPanel* panel = conversation.uiData()->getShareControlPanel();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        // The mask keeps the two flags of interest, and comparing with both of them means that
        // neither may be missing.
        QCOMPARE(panel->flags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                 Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        const QRect area = window->screen()->availableGeometry();
        // QRect::right() is the last column inside the area, not the width. On an available area
        // of 1920 by 1080 at the origin, a panel 300 wide is placed at x = 1919 - 300 - 20 = 1599
        // and y = 20.
        QCOMPARE(panel->position(), QPoint(area.right() - panel->width() - 20, area.top() + 20));
        QCOMPARE(forward.count(), 1);
        QTRY_VERIFY(!selector);

        // The share reaching Sharing finds the panel there.
        sim()->startOwnShare(kPeer);
        QCOMPARE(conversation.uiData()->getShareControlPanel(), panel);
    }

    void minimisedWindowIsNotRaised()
    {
        ShareConversation conversation;
        QML::Window* window = conversation.showInWindow(QRect(50, 50, 800, 600));
        // The panel still opens for a minimised conversation window, but the request to show and
        // activate that window must not be sent, or it would pop up over what the user wants to
        // share.
        window->setWindowStates(Qt::WindowMinimized);
        QSignalSpy forward(conversation.uiData(), &CommunicationSessionUiData::showAndActivateWindow);
        conversation.uiData()->openShareControlPanel();
        QVERIFY(conversation.uiData()->getShareControlPanel());
        QCOMPARE(forward.count(), 0);
    }

    // The user closing the panel stops a running share; a share that ends closes the panel
    // without being stopped again.
    void panelEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("stops");
        // Only closing the panel during a running share sends a stop request. When the share is
        // paused, or has ended by itself, the panel goes without one.
        QTest::newRow("user closes while sharing") << "close" << 1;
        QTest::newRow("user closes while paused") << "closePaused" << 0;
        QTest::newRow("share stops") << "stop" << 0;
        QTest::newRow("share fails") << "fail" << 0;
        QTest::newRow("handler fails") << "handler" << 0;
    }
    void panelEnds()
    {
        QFETCH(QString, how);
        QFETCH(int, stops);
        ShareConversation conversation;
        // No call opens the panel here: it appears because the own share reaches its running
        // state.
        sim()->startOwnShare(kPeer);
        QPointer<QML::ShareControlPanel> panel = conversation.uiData()->getShareControlPanel();
        QVERIFY(panel);
        const int stopped = requestCount("share.stop");

        if (how == QLatin1String("close")) {
            closeWindow(panel);
        } else if (how == QLatin1String("closePaused")) {
            sim()->pauseOwnShare(kPeer);
            closeWindow(panel);
        } else if (how == QLatin1String("stop")) {
            sim()->stopOwnShare(kPeer);
        } else if (how == QLatin1String("fail")) {
            TestSupport::simConversations().failShare(kPeer, 2, 1);
        } else {
            // The two failures arrive by different routes: failShare takes a code and a kind,
            // while stopShareOnError takes a code alone. Both have to remove the panel.
            TestSupport::simConversations().stopShareOnError(kPeer, 2);
        }

        QTRY_VERIFY(!panel);
        // The getter must give null as well, so that the state object does not hand out the
        // deleted panel.
        QVERIFY(!conversation.uiData()->getShareControlPanel());
        QCOMPARE(requestCount("share.stop"), stopped + stops);
    }

    // The selector's Share button runs the own share on the chosen display until the user
    // closes the panel; both ends still reach the share server as requests.
    void shareRunsFromSelectorUntilPanelCloses()
    {
        using Zelq::Controllers::CommunicationSession;
        ShareConversation conversation;
        Zelq::Share::ShareControllerBrix* controller = conversation.shareController();
        QVERIFY(controller);
        // Takes the last screen, which differs from the first wherever there are several: with two
        // screens the index is 1, with one it is 0. This shows that the choice in the selector is
        // passed on.
        const int display = QGuiApplication::screens().size() - 1;
        const QRect chosen = QGuiApplication::screens().at(display)->geometry();
        const int started = requestCount("share.start");
        const int stopped = requestCount("share.stop");
        conversation.uiData()->openShareTargetSelector();
        QPointer<QML::ShareSelector> selector = conversation.uiData()->getShareSelector();
        QVERIFY(selector && selector->rootObject());
        // The choice is made on the root item of the QML view, before the button is pressed,
        // because the start reads it from there.
        selector->rootObject()->setProperty("selectedDisplay", display);
        // findChild looks for the item by its object name, so renaming it in the QML breaks this
        // test.
        auto* shareButton = selector->rootObject()->findChild<QQuickItem*>(QStringLiteral("shareSelectorStart"));
        QVERIFY(shareButton);

        // Emits the button's signal directly, which needs no mouse position and no exposed window.
        QVERIFY(QMetaObject::invokeMethod(shareButton, "clicked"));

        QTRY_COMPARE(conversation.share()->getState(), int(ShareBase::Sharing));
        QVERIFY(conversation.session()->getState() & CommunicationSession::Share);
        QVERIFY(controller->isShareOngoing());
        QCOMPARE(controller->getSharedScreen(), chosen);
        QCOMPARE(requestCount("share.start"), started + 1);
        QPointer<QML::ShareControlPanel> panel = conversation.uiData()->getShareControlPanel();
        QVERIFY(panel);
        // Connected while the share runs, so that the count below covers its end only.
        QSignalSpy ended(conversation.share(), &ShareBrix::shareStopped);

        closeWindow(panel);

        QTRY_VERIFY(!panel);
        // One close must give exactly one end. The share, the session's Share bit, the controller
        // and its screen rectangle all have to be back in the idle state, with one stop request
        // sent.
        QCOMPARE(ended.count(), 1);
        QCOMPARE(conversation.share()->getState(), int(ShareBase::None));
        QVERIFY(!(conversation.session()->getState() & CommunicationSession::Share));
        QVERIFY(!controller->isShareOngoing());
        QVERIFY(controller->getSharedScreen().isNull());
        QCOMPARE(requestCount("share.stop"), stopped + 1);
    }

    void panelAsksForSelector()
    {
        ShareConversation conversation;
        sim()->startOwnShare(kPeer);
        QML::ShareControlPanel* panel = conversation.uiData()->getShareControlPanel();
        QVERIFY(panel);
        emit panel->showShareSelector();
        QTRY_VERIFY(conversation.uiData()->getShareSelector());
        // Opening the selector from the panel pauses the running share just as opening it from the
        // conversation does.
        QCOMPARE(conversation.share()->getState(), int(ShareBase::SharePaused));
    }

    void shareErrorTexts_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QString>("text");
        // For the brix source the kind picks the sentence: 0 is starting, 1 connecting, 2
        // initiating. The code is added in brackets, so code 2 with kind 0 reads "Error starting
        // share. (2)". Another kind shows nothing.
        QTest::newRow("start") << "brix" << 2 << 0 << false << "Error starting share. (2)";
        // Code 409 has a text of its own when connecting; other codes such as 401 get the general
        // one.
        QTest::newRow("connect, taken over")
            << "brix" << 409 << 1 << false
            << "You are already in the share. Please log out from your other clients. (409)";
        QTest::newRow("connect") << "brix" << 401 << 1 << false << "Unable to connect to share session. (401)";
        QTest::newRow("initiate") << "brix" << 1 << 2 << false << "Error initiating share. (1)";
        QTest::newRow("unknown kind") << "brix" << 1 << 3 << false << QString();
        QTest::newRow("meeting edition") << "brix" << 409 << 1 << true << QString();
        // Handler errors show 4 in brackets whatever code came in. The incoming code still picks
        // the sentence: 2 gives the connecting text, 1 and 3 the starting text. The kind is not
        // used, hence -1.
        QTest::newRow("handler connect") << "handler" << 2 << -1 << false << "Unable to connect to share session. (4)";
        QTest::newRow("handler start") << "handler" << 1 << -1 << false << "Error starting share. (4)";
        QTest::newRow("handler initiate") << "handler" << 3 << -1 << false << "Error starting share. (4)";
    }
    void shareErrorTexts()
    {
        QFETCH(QString, source);
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(bool, meeting);
        QFETCH(QString, text);
        ShareConversation conversation(meeting ? QVariantMap{{QStringLiteral("ondrel"), true}} : QVariantMap{});
        QSignalSpy changed(conversation.uiData(), &CommunicationSessionUiData::brixErrorChanged);
        // Capturing begins after the conversation is set up, so that the log check sees only what
        // the error itself writes.
        TestSupport::LogCapture log;

        if (source == QLatin1String("brix"))
            TestSupport::simConversations().failShare(kPeer, code, kind);
        else
            TestSupport::simConversations().stopShareOnError(kPeer, code);

        QCOMPARE(conversation.uiData()->getBrixError(), text);
        // An error without a text must not send the change signal either, since the shown text
        // stays empty.
        QCOMPARE(changed.count(), text.isEmpty() ? 0 : 1);
        // The log names the code that is shown to the user, so handler rows look for 4 and not for
        // the code they put in.
        const int shownCode = source == QLatin1String("brix") ? code : 4;
        QCOMPARE(log.contains(QStringLiteral("Showing error for error code %1").arg(shownCode), 2), !text.isEmpty());
    }

    void connectedShareClearsError_data()
    {
        QTest::addColumn<int>("connection");
        QTest::addColumn<bool>("cleared");
        // Joining alone is not enough to clear the error: both rows reach Joined, but only
        // connection state 3 removes the text.
        QTest::newRow("connected") << 3 << true;
        QTest::newRow("connecting") << 2 << false;
    }
    void connectedShareClearsError()
    {
        QFETCH(int, connection);
        QFETCH(bool, cleared);
        ShareConversation conversation;
        TestSupport::simConversations().failShare(kPeer, 2, 0);
        QVERIFY(!conversation.uiData()->getBrixError().isEmpty());
        // The connection state is set before the share state, so it is already in place when the
        // move to Joined is reported.
        sim()->setShareConnectionState(kPeer, connection);
        TestSupport::simConversations().setShareState(kPeer, ShareBase::Joined);
        QCOMPARE(conversation.uiData()->getBrixError().isEmpty(), cleared);
    }

    void shareRoomWarnings_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("text");
        const QString closing = QStringLiteral("Your share will close in 1 minute(s) due to inactivity unless you "
                                               "continue using the share before that.");
        const QString lost = QStringLiteral("Unable to continue share, selected application or screen not available.");
        QTest::newRow("own share closing") << true << "closing" << closing;
        // The closing warning is for the sharer; someone who only views the share gets no text.
        QTest::newRow("viewed share closing") << false << "closing" << QString();
        QTest::newRow("content lost") << true << "lost" << lost;
    }
    void shareRoomWarnings()
    {
        QFETCH(bool, own);
        QFETCH(QString, event);
        QFETCH(QString, text);
        ShareConversation conversation;
        if (own)
            sim()->startOwnShare(kPeer);
        else
            TestSupport::simConversations().startBrixShare(kPeer, false);
        if (event == QLatin1String("closing"))
            sim()->warnRoomClosing(kPeer, 119);
        else
            sim()->destroySharedContent(kPeer);
        QCOMPARE(conversation.uiData()->getBrixError(), text);
    }

    // A sharer outside the contacts is shown by address; no new sharer shows nothing. The hosted
    // service names a listed sharer by the id of its share, which the session turns into the address.
    void sharerNames_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("newSharer");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("stranger") << "desktop" << "stranger@example.test" << QStringList({"stranger@example.test"});
        QTest::newRow("nobody") << "desktop" << QString() << QStringList();
        // The part after the slash belongs to the share. For a listed contact it is resolved to
        // "Bea Lorn"; for a stranger there is nothing to look up, so the whole id is shown as it
        // came.
        QTest::newRow("hosted, listed sharer by share id")
            << "ucaas" << "bea.lorn@example.test/share-7" << QStringList({"Bea Lorn"});
        QTest::newRow("hosted, stranger") << "ucaas" << "stranger@example.test/share-7"
                                          << QStringList({"stranger@example.test/share-7"});
    }
    void sharerNames()
    {
        QFETCH(QString, variant);
        QFETCH(QString, newSharer);
        QFETCH(QStringList, names);
        ShareConversation conversation;
        TestSupport::SimContactGuard listed(QStringLiteral("bea.lorn@example.test"), QStringLiteral("Bea Lorn"));
        TestSupport::VariantGuard edition(variant); // after the fixture's reset
        TestSupport::simConversations().startBrixShare(kPeer, false);
        QSignalSpy sharer(conversation.uiData(), &CommunicationSessionUiData::currentSharerChanged);
        sim()->changeSharer(kPeer, kPeer, newSharer);
        // Each signal carries one name, and comparing the full list checks the number of signals
        // too. With no new sharer the list has to stay empty.
        QStringList shown;
        // qAsConst keeps the loop from detaching the spy's list, which would copy it.
        for (const QList<QVariant>& emission : qAsConst(sharer))
            shown << emission.at(0).toString();
        QCOMPARE(shown, names);
    }

    // Sharer changes become chat lines, except in a cloud space.
    void sharerChangesInTheChat_data()
    {
        QTest::addColumn<QVariantMap>("kind");
        QTest::addColumn<int>("lines");
        // The two lines cover both steps of the test, the start of the peer's share and the change
        // of sharer, because the rows are counted before either.
        QTest::newRow("chat") << QVariantMap() << 2;
        QTest::newRow("cloud space") << QVariantMap{{"kind", "pluvo"}, {"group", true}} << 0;
    }
    void sharerChangesInTheChat()
    {
        QFETCH(QVariantMap, kind);
        QFETCH(int, lines);
        kind.insert(QStringLiteral("chat"), true);
        ShareConversation conversation(kind);
        // The message model is built on the session's chat, so a conversation without one could
        // not go on from here.
        QVERIFY(conversation.session()->getChat());
        auto* messages = new Models::Chat::MessageModel(conversation.session()->getChat()->getMessageModel(), nullptr,
                                                        nullptr, nullptr, nullptr);
        conversation.uiData()->setMessageModel(messages);
        const int before = messages->rowCount();
        TestSupport::simConversations().startBrixShare(kPeer, false);
        sim()->changeSharer(kPeer, kPeer, QStringLiteral("stranger@example.test"));
        QCOMPARE(messages->rowCount() - before, lines);
    }

    // A share arriving in a conversation shown elsewhere draws attention.
    void incomingShareAlerts_data()
    {
        QTest::addColumn<int>("showMode");
        QTest::addColumn<bool>("activeTab");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<bool>("unchecked");
        const int tab = Utils::CommsUIDefs::ShownInTab;
        // Alert and unchecked mark are separate: a share in the active tab still alerts the window
        // but is not marked. An inactive tab and a separate window get both, and a conversation
        // with no UI gets neither.
        QTest::newRow("active tab") << tab << true << false << 1 << false;
        QTest::newRow("inactive tab") << tab << false << false << 1 << true;
        QTest::newRow("window") << int(Utils::CommsUIDefs::ShownInWindow) << false << false << 1 << true;
        QTest::newRow("not shown") << int(Utils::CommsUIDefs::NoUiShown) << false << false << 0 << false;
        QTest::newRow("meeting edition") << tab << false << true << 0 << false;
    }
    void incomingShareAlerts()
    {
        QFETCH(int, showMode);
        QFETCH(bool, activeTab);
        QFETCH(bool, meeting);
        QFETCH(int, alerts);
        QFETCH(bool, unchecked);
        ShareConversation conversation(meeting ? QVariantMap{{QStringLiteral("ondrel"), true}} : QVariantMap{});
        CommunicationSessionUiData* uiData = conversation.uiData();
        // Show mode and active tab are set before the share starts, since they decide how its
        // arrival is treated.
        uiData->setUiShowMode(Utils::CommsUIDefs::UiShowMode(showMode));
        uiData->setIsActiveTab(activeTab);
        // alertWindow is overloaded, so the int version has to be picked explicitly for the spy.
        QSignalSpy alerted(uiData, QOverload<int>::of(&CommunicationSessionUiData::alertWindow));

        TestSupport::simConversations().startBrixShare(kPeer, false);

        QCOMPARE(alerted.count(), alerts);
        QCOMPARE(uiData->getUncheckedIncomingShare(), unchecked);
    }

    void uncheckedShareClears_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tab becomes current") << "tab";
        QTest::newRow("share ends") << "stop";
    }
    void uncheckedShareClears()
    {
        QFETCH(QString, how);
        ShareConversation conversation;
        CommunicationSessionUiData* uiData = conversation.uiData();
        uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        TestSupport::simConversations().startBrixShare(kPeer, false);
        // The tab was not made active, so the share starts out marked. Without this check the test
        // could pass on a mark that was never set.
        QVERIFY(uiData->getUncheckedIncomingShare());
        QSignalSpy changed(uiData, &CommunicationSessionUiData::uncheckedIncomingShareChanged);
        if (how == QLatin1String("tab"))
            uiData->setIsActiveTab(true);
        else
            TestSupport::simConversations().stopBrixShare(kPeer);
        QVERIFY(!uiData->getUncheckedIncomingShare());
        // The mark must be cleared once, with one signal, whichever way it happens.
        QCOMPARE(changed.count(), 1);
    }

    // A share that takes the place of a running one is followed as the first was: its
    // warnings and errors are shown, and a peer's share is announced as a new arrival.
    void replacingShareIsFollowed_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("text");
        QTest::newRow("own share, room closing")
            << true << "closing"
            << "Your share will close in 2 minute(s) due to inactivity unless you continue using the share before "
               "that.";
        QTest::newRow("peer's share, share error") << false << "error" << "Error starting share. (7)";
    }
    void replacingShareIsFollowed()
    {
        QFETCH(bool, own);
        QFETCH(QString, event);
        QFETCH(QString, text);
        ShareConversation conversation;
        CommunicationSessionUiData* uiData = conversation.uiData();
        uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        // The first share arrives in an active tab and so leaves no mark. The tab is made inactive
        // only afterwards, which means that a mark seen later must come from the second share.
        uiData->setIsActiveTab(true);
        TestSupport::simConversations().startBrixShare(kPeer, false);
        // A QPointer, because the first share is deleted when the second one starts and the check
        // below looks for exactly that.
        QPointer<ShareBrix> first = conversation.share();
        QVERIFY(first);
        uiData->setIsActiveTab(false);
        QVERIFY(!uiData->getUncheckedIncomingShare());
        QSignalSpy alerted(uiData, QOverload<int>::of(&CommunicationSessionUiData::alertWindow));

        TestSupport::simConversations().startBrixShare(kPeer, own);
        // The first share made way for a new one.
        QVERIFY(!first);
        QVERIFY(conversation.share());
        // An own share is no arrival, so the alert and the mark are checked for the peer's share
        // alone.
        if (!own) {
            QCOMPARE(alerted.count(), 1);
            QVERIFY(uiData->getUncheckedIncomingShare());
        }

        if (event == QLatin1String("closing"))
            sim()->warnRoomClosing(kPeer, 150);
        else
            TestSupport::simConversations().failShare(kPeer, 7, 0);
        // The warning or error is raised on the second share, so its text appears only if the
        // state object listens to the new one.
        QCOMPARE(uiData->getBrixError(), text);
    }

    // While the user's own share runs, the alert waits for its end.
    void alertWaitsForOwnShare_data()
    {
        QTest::addColumn<bool>("ongoing");
        QTest::addColumn<int>("alertsAtEnd");
        // With an own share running, the first call alerts nobody, its end gives one alert, and
        // another start and end add none. Without one, no alert is kept waiting, so a share that
        // starts and ends later gives none either.
        QTest::newRow("own share ongoing") << true << 1;
        QTest::newRow("no own share") << false << 0;
    }
    void alertWaitsForOwnShare()
    {
        QFETCH(bool, ongoing);
        QFETCH(int, alertsAtEnd);
        ShareConversation conversation;
        TestSupport::simShares().setOwnShareOngoing(ongoing);
        QSignalSpy alerted(conversation.uiData(), QOverload<int>::of(&CommunicationSessionUiData::alertWindow));

        conversation.uiData()->activateWindowAfterShare();
        QCOMPARE(alerted.count(), 0);
        // Flips the state: this ends the share in the first row and starts one in the second.
        TestSupport::simShares().setOwnShareOngoing(!ongoing);
        QCOMPARE(alerted.count(), alertsAtEnd);
        // Only the first end counts.
        TestSupport::simShares().setOwnShareOngoing(ongoing);
        TestSupport::simShares().setOwnShareOngoing(false);
        QCOMPARE(alerted.count(), alertsAtEnd);
    }

    void externalInvitationIsAcceptedWhenVisible_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("accepted");
        QTest::newRow("visible") << true << 1;
        QTest::newRow("hidden") << false << 0;
    }
    void externalInvitationIsAcceptedWhenVisible()
    {
        QFETCH(bool, visible);
        QFETCH(int, accepted);
        // Uses the bare fixture and not ShareConversation, which would add a Brix share that this
        // test has no use for.
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("externalShare"), true}});
        QVERIFY(uiData);
        // Visibility is set before the invitation arrives, because it decides whether the
        // invitation is accepted; the hidden row must send no request.
        uiData->setUiVisible(visible);
        const int before = requestCount("comms.acceptExternalShareInvitation");
        TestSupport::simConversations().externalShareInvite(kPeer, QStringLiteral("bob@example.test"), QStringLiteral("https://share.example.test/1"));
        QCOMPARE(requestCount("comms.acceptExternalShareInvitation"), before + accepted);
    }

private:
    // Reset in cleanupTestCase, after the last ShareConversation has gone with its test.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestSessionShare)
#include "tst_session_share.moc"
