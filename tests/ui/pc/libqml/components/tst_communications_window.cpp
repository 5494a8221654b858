#include "libqml/components/communications_window.h"

#include "Models/error_info_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"

#include <application_setting_guard.h>
#include <conversation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <user_setting_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Share/ShareBase.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::CommunicationsWindow;
using Utils::KeyboardShortcuts;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
const QString kStoredPeer = QStringLiteral("card.peer@kestrov.invalid");
constexpr int kDarkMode = 43;
constexpr int kX = 13, kY = 14, kWidth = 15, kHeight = 16;

// The platform has no window activation here: the test says whether the window is active
// and counts the requests to bring it forward.
class TestWindow : public CommunicationsWindow
{
public:
    using CommunicationsWindow::CommunicationsWindow;
    bool active = false;
    int forwards = 0;

protected:
    bool isWindowActive() const override { return active; }
    void bringForward() override { ++forwards; }
};

// A window over the fixture's conversation or over a creation tab, deleted at the end
// unless it closed itself.
struct WindowUnderTest
{
    WindowUnderTest(TestSupport::ConversationFixture& f, Utils::CommunicationSessionUiData* uiData,
                    Utils::CreationUiData* creation = nullptr, QAbstractItemModel* tabs = nullptr)
        : window(new TestWindow(f.session(), uiData, creation, f.factory(), false, nullptr, tabs, nullptr))
    {
    }
    ~WindowUnderTest() { delete window.data(); }
    WindowUnderTest(const WindowUnderTest&) = delete;
    WindowUnderTest& operator=(const WindowUnderTest&) = delete;

    TestWindow* operator->() const { return window; }
    QPointer<TestWindow> window;
};

void activate(QWindow* window)
{
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &event);
}

void focusIn(QWindow* window)
{
    QFocusEvent event(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window, &event);
}

// Presses the shortcut's keys and runs the queued shortcut handler.
void pressShortcut(QWindow* window, KeyboardShortcuts::Shortcut shortcut)
{
    const int combined = KeyboardShortcuts::getShortcut(shortcut)[0];
    QKeyEvent press(QEvent::KeyPress, combined & ~int(Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
} // namespace

class TestCommunicationsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
    }
    void cleanupTestCase() { m_Environment.reset(); }

    void viewLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("creation");
        QTest::addColumn<QString>("contentName");
        QTest::newRow("conversation") << "desktop" << false << "communicationUi";
        QTest::newRow("creation tab") << "desktop" << true << "creationUi";
        QTest::newRow("meeting edition") << "ondrel" << false << "communicationUi";
    }
    void viewLoadsWithoutWarnings()
    {
        QFETCH(QString, variant);
        QFETCH(bool, creation);
        QFETCH(QString, contentName);
        TestSupport::ConversationFixture f({}, variant);
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(0, {}, QString());
        Models::ErrorInfoModel errors(f.session());
        TestSupport::QtWarningCollector warnings;
        WindowUnderTest window(f, creation ? nullptr : f.uiData(), creation ? &creationTab : nullptr);
        // The meeting edition's banner reads the model its conversation helper gives it.
        window->setContextProperty(QStringLiteral("errorInfoModel"), &errors);

        TestSupport::LogCapture log;
        QVERIFY2(window->Activate(), qPrintable(log.texts(4).join(QLatin1Char('\n'))));
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        QQuickItem* content = nullptr;
        QTRY_VERIFY((content = root->findChild<QQuickItem*>(contentName)));
        QCOMPARE(content->property("usedInCommsWindow").toBool(), true);
        QCOMPARE(root->findChild<QObject*>(QStringLiteral("titleLine"))->property("text").toString(),
                 QCoreApplication::applicationName());
        const bool meeting = variant == QLatin1String("ondrel");
        QCOMPARE(root->findChild<QObject*>(QStringLiteral("errorBanner"))->property("status").toInt(),
                 int(meeting ? 1 : 0));
        QCOMPARE(warnings.lines(), QStringList());
    }

    void contextNamesTheShownTab_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::newRow("conversation") << false;
        QTest::newRow("creation tab") << true;
    }
    void contextNamesTheShownTab()
    {
        QFETCH(bool, creation);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(0, {}, QString());
        Utils::CommunicationSessionUiData* uiData = creation ? nullptr : f.uiData();
        WindowUnderTest window(f, uiData, creation ? &creationTab : nullptr);
        QVERIFY(window->Activate());
        QQmlContext* context = qmlContext(window->rootObject());
        QVERIFY(context);

        QObject* shown = creation ? static_cast<QObject*>(&creationTab) : static_cast<QObject*>(uiData);
        QCOMPARE(context->contextProperty(QStringLiteral("tabData")).value<QObject*>(), shown);
        QCOMPARE(context->contextProperty(QStringLiteral("commsSessionUiData")).value<QObject*>(),
                 static_cast<QObject*>(uiData));
        QCOMPARE(context->contextProperty(QStringLiteral("creationUiData")).value<QObject*>(),
                 creation ? static_cast<QObject*>(&creationTab) : static_cast<QObject*>(nullptr));
        QVERIFY(context->contextProperty(QStringLiteral("commsDragDropHandler")).value<QObject*>());
        QCOMPARE(window->getSession(), creation ? static_cast<CommunicationSession*>(nullptr) : uiData->getSession());
        QCOMPARE(window->title(), creation ? QStringLiteral("New Message") : uiData->getTitle());
    }

    // Debug-window shortcuts exist for a conversation only.
    void shortcutsOnlyForConversations_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<int>("debugSignals");
        QTest::addColumn<int>("sessionDebugSignals");
        QTest::newRow("call debug") << false << int(KeyboardShortcuts::sShowCallDebugInfoWindow) << 1 << 0;
        QTest::newRow("call debug 2") << false << int(KeyboardShortcuts::sShowCallDebugInfoWindow2) << 1 << 0;
        QTest::newRow("session debug") << false << int(KeyboardShortcuts::sShowOndSessionDebugWindow) << 0 << 1;
        QTest::newRow("creation: call debug") << true << int(KeyboardShortcuts::sShowCallDebugInfoWindow) << 0 << 0;
        QTest::newRow("creation: session debug") << true << int(KeyboardShortcuts::sShowOndSessionDebugWindow) << 0 << 0;
    }
    void shortcutsOnlyForConversations()
    {
        QFETCH(bool, creation);
        QFETCH(int, shortcut);
        QFETCH(int, debugSignals);
        QFETCH(int, sessionDebugSignals);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(0, {}, QString());
        WindowUnderTest window(f, creation ? nullptr : f.uiData(), creation ? &creationTab : nullptr);
        QSignalSpy debug(window.window.data(), &CommunicationsWindow::showCallDebugInfoWindow);
        QSignalSpy sessionDebug(window.window.data(), &CommunicationsWindow::showOndSessionDebugWindow);

        TestSupport::LogCapture log;
        pressShortcut(window.window, KeyboardShortcuts::Shortcut(shortcut));
        QCOMPARE(debug.count(), debugSignals);
        QCOMPARE(sessionDebug.count(), sessionDebugSignals);
        if (shortcut == KeyboardShortcuts::sShowCallDebugInfoWindow && !creation)
            QVERIFY(log.texts(1).contains(
                QStringLiteral("Show call debug window shortcut hit in communications window.")));
    }

    void muteShortcutOnlyInFullScreen_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("normal") << false;
        QTest::newRow("full screen") << true;
    }
    void muteShortcutOnlyInFullScreen()
    {
        QFETCH(bool, fullScreen);
        TestSupport::ConversationFixture f({}, QString(), {QStringLiteral("media")});
        f.conversation(kPeer);
        CallBasePtr* call = f.session()->callController()->startCall(kPeer, false);
        QVERIFY(call);
        QTRY_VERIFY(f.session()->callController()->getActiveCall() == call);
        WindowUnderTest window(f, f.uiData());
        if (fullScreen) {
            window->showFullScreen();
            QTRY_VERIFY(window->isFullscreen());
        }
        pressShortcut(window.window, KeyboardShortcuts::sMute);
        QCOMPARE(call->isMicrophoneMuted(), fullScreen);
    }

    void alertWhileActiveIsIgnored()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        WindowUnderTest window(f, f.uiData());
        window->active = true;
        emit f.uiData()->alertUser(1);
        QCOMPARE(window->isAlertActive(), false);
        QCOMPARE(window->getPendingAlerts(), 0);
        window->setTitle(QStringLiteral("Shown at once"));
        QCOMPARE(window->title(), QStringLiteral("Shown at once"));
    }

    // Titles are held while the alert lasts; activation or focus shows the last one.
    void alertHoldsTitlesUntilActivation_data()
    {
        QTest::addColumn<bool>("byFocus");
        QTest::newRow("window activated") << false;
        QTest::newRow("focus in") << true;
    }
    void alertHoldsTitlesUntilActivation()
    {
        QFETCH(bool, byFocus);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        WindowUnderTest window(f, f.uiData());
        window->setTitle(QStringLiteral("Before"));
        emit f.uiData()->alertUser(2);
        QVERIFY(window->isAlertActive());
        QCOMPARE(window->getPendingAlerts(), 2);

        emit f.uiData()->titleChanged(QStringLiteral("First"));
        emit f.uiData()->titleChanged(QStringLiteral("Second"));
        QCOMPARE(window->title(), QStringLiteral("Before"));
        QCOMPARE(window->getTitle(), QStringLiteral("Second"));

        byFocus ? focusIn(window.window) : activate(window.window);
        QVERIFY(!window->isAlertActive());
        QCOMPARE(window->getPendingAlerts(), 0);
        QCOMPARE(window->title(), QStringLiteral("Second"));
        QCOMPARE(window->getTitle(), QStringLiteral("Second"));
    }

    // A share activated while the window is inactive maximises it at the next activation,
    // unless the share ended before.
    void shareActivationMaximisesLater_data()
    {
        QTest::addColumn<bool>("shareEnded");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("share ongoing") << false << true;
        QTest::newRow("share ended") << true << false;
    }
    void shareActivationMaximisesLater()
    {
        QFETCH(bool, shareEnded);
        QFETCH(bool, maximised);
        TestSupport::ConversationFixture f;
        Utils::CommunicationSessionUiData* uiData = f.simulated(kPeer);
        QVERIFY(uiData);
        WindowUnderTest window(f, uiData);
        QSignalSpy applied(TestSupport::simService(), &Zelq::Simulation::Service::eventApplied);

        TestSupport::simService()->activateConversationShare(kPeer);
        QCOMPARE(applied.count(), 1);
        QVERIFY(window->isAlertActive());
        QCOMPARE(window->getPendingAlerts(), CommunicationsWindow::ShareAlert);
        if (shareEnded)
            emit uiData->shareStateChanged(false);

        activate(window.window);
        QCOMPARE(bool(window->windowStates() & Qt::WindowMaximized), maximised);
    }

    void shareActivationWhileActiveDoesNothing()
    {
        TestSupport::ConversationFixture f;
        Utils::CommunicationSessionUiData* uiData = f.simulated(kPeer);
        QVERIFY(uiData);
        WindowUnderTest window(f, uiData);
        window->active = true;
        TestSupport::simService()->activateConversationShare(kPeer);
        QCOMPARE(window->isAlertActive(), false);
        QCOMPARE(window->getPendingAlerts(), 0);
    }

    // Only an outgoing conversation gaining state comes forward, and only when inactive.
    void stateChangesBringOutgoingForward_data()
    {
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("forwards");
        QTest::newRow("chat to call and chat") << 1u << 3u << false << false << 1;
        QTest::newRow("none to call") << 0u << 2u << false << false << 1;
        QTest::newRow("call and chat to chat") << 3u << 1u << false << false << 0;
        QTest::newRow("to nothing") << 1u << 0u << false << false << 0;
        QTest::newRow("incoming") << 0u << 2u << true << false << 0;
        QTest::newRow("already active") << 1u << 3u << false << true << 0;
    }
    void stateChangesBringOutgoingForward()
    {
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(bool, incoming);
        QFETCH(bool, active);
        QFETCH(int, forwards);
        TestSupport::ConversationFixture f;
        CommunicationSession* conversation = f.conversation(kPeer, from);
        WindowUnderTest window(f, f.uiData());
        window->active = active;
        conversation->setState(to, incoming);
        QCOMPARE(window->forwards, forwards);
    }

    // The dragged tab pops into the main window without asking it; otherwise the tab decides.
    void closeAsksTheTabUnlessDragged_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<int>("asked");
        QTest::newRow("conversation") << false << false << 1;
        QTest::newRow("dragged conversation") << false << true << 0;
        QTest::newRow("creation tab") << true << false << 1;
        QTest::newRow("dragged creation tab") << true << true << 0;
    }
    void closeAsksTheTabUnlessDragged()
    {
        QFETCH(bool, creation);
        QFETCH(bool, dragged);
        QFETCH(int, asked);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CreationUiData creationTab(0, {}, QString());
        Models::TabbedCommunicationsModel tabs;
        Utils::TabData* tab = creation ? static_cast<Utils::TabData*>(&creationTab)
                                       : static_cast<Utils::TabData*>(f.uiData());
        WindowUnderTest window(f, creation ? nullptr : f.uiData(), creation ? &creationTab : nullptr, &tabs);
        if (dragged)
            tabs.setDraggedTabData(tab);
        QSignalSpy closeTab(tab, &Utils::TabData::closeTab);

        QVERIFY(window->handleClose());
        QCOMPARE(closeTab.count(), asked);
    }

    void creationWindowClosesWithItsTab()
    {
        TestSupport::ConversationFixture f;
        auto* creationTab = new Utils::CreationUiData(1, {}, QStringLiteral("Space"));
        WindowUnderTest window(f, nullptr, creationTab);
        QVERIFY(window->Activate());
        window->show();
        QVERIFY(window->isVisible());
        delete creationTab;
        QVERIFY(!window->isVisible());
        QCOMPARE(window->getCreationUiData(), nullptr);
        QVERIFY(window->handleClose());
    }

    void helpContext_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<int>("cardMode");
        QTest::addColumn<QString>("context");
        QTest::newRow("nothing") << false << -1 << false << false << 0 << "comm";
        QTest::newRow("chat") << true << -1 << false << false << 0 << "comm|chat";
        QTest::newRow("audio call") << false << int(CallBasePtr::Audio) << false << false << 0 << "comm|call";
        QTest::newRow("video call") << false << int(CallBasePtr::Video) << false << false << 0 << "comm|video";
        QTest::newRow("own share") << false << -1 << true << false << 0 << "comm|share";
        QTest::newRow("personal room") << false << -1 << false << true << 0 << "comm|myroom";
        QTest::newRow("chat, call, share, room")
            << true << int(CallBasePtr::Audio) << true << true << 0 << "comm|chat|call|share|myroom";
        QTest::newRow("card mode 1") << false << -1 << false << false << 1 << "viewContact";
        QTest::newRow("card mode 2") << false << -1 << false << false << 2 << "editContact";
        QTest::newRow("card mode 3") << false << -1 << false << false << 3 << "editContact";
        QTest::newRow("card mode 4") << false << -1 << false << false << 4 << "viewContact";
        QTest::newRow("card over a chat") << true << -1 << false << false << 2 << "comm|chat";
    }
    void helpContext()
    {
        QFETCH(bool, chat);
        QFETCH(int, callType);
        QFETCH(bool, share);
        QFETCH(bool, myRoom);
        QFETCH(int, cardMode);
        QFETCH(QString, context);
        TestSupport::ConversationFixture f;
        // A stored contact, whose card may be edited.
        TestSupport::simService()->addContact({{"jid", kStoredPeer}});
        QTRY_VERIFY(f.session()->contactsManager()->getContactByJid(kStoredPeer));
        CommunicationSession* conversation = f.conversation(kStoredPeer);
        conversation->setContact(f.session()->contactsManager()->getContactByJid(kStoredPeer).Ptr());
        conversation->setMyRoomSession(myRoom);
        conversation->setChatActive(chat);
        if (callType >= 0) {
            f.addCall(callType);
            f.setCallState(CallBasePtr::Connected);
            QTRY_VERIFY(conversation->callActive());
        }
        if (share) {
            auto* ownShare = new Zelq::Share::ShareBase;
            conversation->setShare(ownShare, false);
            ownShare->setState(Zelq::Share::ShareBase::Sharing);
        }
        WindowUnderTest window(f, f.uiData());
        f.uiData()->setContactCardMode(cardMode);
        QCOMPARE(window->getHelpContext(), context);
    }

    void helpContextEmptyWithoutSession()
    {
        TestSupport::ConversationFixture f;
        Utils::CreationUiData creationTab(0, {}, QString());
        WindowUnderTest window(f, nullptr, &creationTab);
        QCOMPARE(window->getHelpContext(), QString());
    }

    // Position without the frame, size with it; the normal geometry when maximised.
    void destructionSavesGeometry_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void destructionSavesGeometry()
    {
        QFETCH(bool, maximise);
        TestSupport::ApplicationSettingGuard settings({kX, kY, kWidth, kHeight});
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        auto window = std::make_unique<TestWindow>(f.session(), f.uiData(), nullptr, f.factory(), false,
                                                   nullptr, nullptr, nullptr);
        const QRect normal(140, 120, 800, 620);
        window->setGeometry(normal);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(normal);
        QTRY_COMPARE(window->geometry(), normal);
        const QMargins frame = window->frameMargins();
        if (maximise) {
            window->showMaximized();
            QTRY_VERIFY(window->windowStates() & Qt::WindowMaximized);
        }
        QSignalSpy destroying(window.get(), &CommunicationsWindow::aboutToBeDestroyed);
        window.reset();

        QCOMPARE(destroying.count(), 1);
        QCOMPARE(settings.value(kX).toInt(), normal.x());
        QCOMPARE(settings.value(kY).toInt(), normal.y());
        QCOMPARE(settings.value(kWidth).toInt(), normal.width() + frame.left() + frame.right());
        QCOMPARE(settings.value(kHeight).toInt(), normal.height() + frame.top() + frame.bottom());
    }

    // The meeting edition reads the saved geometry back; the full client cascades new windows.
    void meetingEditionRestoresGeometry()
    {
        const QRect saved(60, 80, 900, 700);
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(saved))
            QSKIP("The screen cannot hold the saved rectangle; the window would be re-centred.");
        TestSupport::ApplicationSettingGuard settings({kX, kY, kWidth, kHeight});
        settings.set(kX, saved.x());
        settings.set(kY, saved.y());
        settings.set(kWidth, saved.width());
        settings.set(kHeight, saved.height());
        TestSupport::ConversationFixture f({}, QStringLiteral("ondrel"));
        f.conversation(kPeer);
        Models::ErrorInfoModel errors(f.session());
        WindowUnderTest window(f, f.uiData());
        window->setContextProperty(QStringLiteral("errorInfoModel"), &errors);
        QCOMPARE(window->size(), saved.size());
        QVERIFY(window->Activate());
        QCOMPARE(window->size(), saved.size());
        QCOMPARE(window->position(), saved.topLeft());
    }

    void firstSizeIsTheMinimum()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        WindowUnderTest window(f, f.uiData());
        QCOMPARE(window->size(), QSize(756, 598));
        QCOMPARE(window->computeMinimumSize(), QSize(756, 598));
    }

    void darkModeFollowsTheUserSetting()
    {
        TestSupport::ConversationFixture f;
        TestSupport::UserSettingGuard darkMode(f.session(), kDarkMode);
        darkMode.set(true);
        f.conversation(kPeer);
        WindowUnderTest window(f, f.uiData());
        QCOMPARE(window->isDarkModeEnabled(), true);
        QSignalSpy changed(window.window.data(), &CommunicationsWindow::darkModeChanged);
        darkMode.set(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        QCOMPARE(window->isDarkModeEnabled(), false);
    }

    void visibilityIsAnnounced()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        auto* window = new TestWindow(f.session(), f.uiData(), nullptr, f.factory(), false, nullptr,
                                      nullptr, nullptr);
        QList<bool> announced;
        connect(window, &CommunicationsWindow::windowVisible, this,
                [&announced, window](bool visible, const CommunicationsWindow* sender) {
                    QCOMPARE(sender, window);
                    announced << visible;
                });
        window->show();
        window->hide();
        delete window;
        QCOMPARE(announced, QList<bool>({true, false, false}));
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCommunicationsWindow)

#include "tst_communications_window.moc"
