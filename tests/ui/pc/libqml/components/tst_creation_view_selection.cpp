/*
 * Tests the popup in which the user picks what to create: its rows, when they are enabled, how a
 * pick is reported, its dark mode, its position and how it hides. Before a test, init() starts
 * collecting Qt warnings and then makes a fresh configured session; cleanup() takes the session
 * down and fails the test if a warning was raised. Tests of the rows create a popup on that
 * session, activate it, set simulated connection states where needed, show it and read the row
 * items through rows(). That order matters, because rows() walks the loaded QML tree and sorts by
 * position.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Models/creation_ui_modes.h"
#include "libqml/components/creation_view_selection.h"
#include "register_types.h"

#include <configured_session.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <user_setting_guard.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Modes = Models::CreationUiModes;
using QML::CreationViewSelection;

namespace {
constexpr int kDarkMode = 43;
}

// The client is made once for the class. Session and collector are made anew by init(), which Qt
// Test also runs before each data row, so connection states set for one row start fresh in the
// next.
class TestCreationViewSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    // Popups borrow the session by pointer. They are locals of the test functions and so are gone
    // before cleanup() resets it.
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    // Walks the item tree breadth first and returns the mode rows from top to bottom, so index 0
    // is the topmost row. The popup must have been activated, since the walk starts at its root
    // item and dereferences it.
    static QList<QQuickItem*> rows(CreationViewSelection& popup)
    {
        QList<QQuickItem*> out;
        QList<QQuickItem*> pending{qobject_cast<QQuickItem*>(popup.rootObject())};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            // Rows are named "mode" plus the number of their mode, for example mode1. The
            // container modeList shares the prefix and is left out of the result, but its children
            // are still walked.
            if (item->objectName().startsWith(QLatin1String("mode")) && item->objectName() != QLatin1String("modeList"))
                out << item;
            pending << item->childItems();
        }
        // Scene coordinates make rows comparable even if they have different parents.
        std::sort(out.begin(), out.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
        return out;
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        // Lets QSignalSpy record the argument of modeSelected, so that value<Modes::Mode>() can
        // read it back.
        qRegisterMetaType<Modes::Mode>();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        // The collector comes before the session, so warnings raised while the session is built
        // count too.
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(QMap<int, QVariant>{
            {Zelq::Configuration::KChatEnabled, true}, {Zelq::Configuration::KGroupMessaging, true}});
    }
    void cleanup()
    {
        // The session goes first so that warnings from its teardown are still collected. The lines
        // are copied before the collector is removed, and the check comes last because a failing
        // QVERIFY2 returns at once.
        m_Session.reset();
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Choosing a row in the view reaches the model's modeSelected.
    void pickingARowSelectsItsMode()
    {
        CreationViewSelection popup(m_Session->session(), false);
        QVERIFY(popup.activate());
        QAbstractItemModelTester tester(popup.getCreationUiModes(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        popup.showAt(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const QList<QQuickItem*> shown = rows(popup);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0)->property("text").toString(), QStringLiteral("New Message"));
        QSignalSpy selected(popup.getCreationUiModes(), &Modes::modeSelected);
        // Invoking the clicked signal below bypasses the row's enabled state, so that state is
        // checked on its own first.
        QVERIFY(shown.at(1)->property("enabled").toBool());
        QVERIFY(QMetaObject::invokeMethod(shown.at(1), "clicked"));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<Modes::Mode>(), Modes::NewContact);
    }

    void rowsFollowChat_data()
    {
        QTest::addColumn<bool>("xmppEnabled");
        QTest::addColumn<int>("xmppState");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("chat connected") << true << int(Zelq::Sessions::SubSession::Connected) << true;
        QTest::newRow("chat connecting") << true << int(Zelq::Sessions::SubSession::Connecting) << false;
        // The state alone doesn't disable rows: with chat absent from the account the state is
        // Connecting, yet the rows stay enabled.
        QTest::newRow("no chat in the account") << false << int(Zelq::Sessions::SubSession::Connecting) << true;
    }
    void rowsFollowChat()
    {
        QFETCH(bool, xmppEnabled);
        QFETCH(int, xmppState);
        QFETCH(bool, enabled);
        CreationViewSelection popup(m_Session->session(), xmppEnabled);
        QVERIFY(popup.activate());
        QSignalSpy stateChanges(&popup, &CreationViewSelection::xmppConnectStateChanged);
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::XMPP, xmppState);
        // The popup reports the connection as it is, even without chat in the account. In the last
        // data row this is false while the rows are still enabled.
        QCOMPARE(popup.isXmppConnected(), xmppState == Zelq::Sessions::SubSession::Connected);
        popup.showAt(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const QList<QQuickItem*> shown = rows(popup);
        // The loop below would pass without checking anything if no row were found.
        QVERIFY(!shown.isEmpty());
        for (QQuickItem* row : shown)
            QCOMPARE(row->property("enabled").toBool(), enabled);
        if (xmppState != Zelq::Sessions::SubSession::Connected)
            QVERIFY(!stateChanges.isEmpty());
    }

    // The space row follows the cloud service alone; the others follow chat.
    void spaceRowFollowsTheCloudService_data()
    {
        QTest::addColumn<int>("pluvoState");
        QTest::addColumn<bool>("spaceEnabled");
        QTest::newRow("cloud connected") << int(Zelq::Sessions::SubSession::Connected) << true;
        QTest::newRow("cloud reconnecting") << int(Zelq::Sessions::SubSession::Reconnecting) << false;
    }
    void spaceRowFollowsTheCloudService()
    {
        QFETCH(int, pluvoState);
        QFETCH(bool, spaceEnabled);
        // Releases init()'s session before the new one is built. A plain assignment would build
        // the second while the first still exists.
        m_Session.reset();
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KChatEnabled, true}, {Zelq::Configuration::KGroupMessaging, true}},
            QStringList{}, QStringLiteral("pluvo"));
        CreationViewSelection popup(m_Session->session(), true);
        QVERIFY(popup.activate());
        QSignalSpy cloudChanges(&popup, &CreationViewSelection::pluvoConnectStateChanged);
        // With chat connected, the other rows are enabled in both data rows, which leaves the
        // cloud state as the one thing that can change a result.
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::XMPP,
                                                     Zelq::Sessions::SubSession::Connected);
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::Pluvo, pluvoState);
        QCOMPARE(popup.isPluvoConnected(), spaceEnabled);
        popup.showAt(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));

        bool sawSpace = false;
        for (QQuickItem* row : rows(popup)) {
            // Builds the row's object name from the enum value, the same naming that rows() looks
            // for.
            const bool space = row->objectName() == QStringLiteral("mode%1").arg(int(Modes::NewPluvoSpace));
            sawSpace = sawSpace || space;
            QCOMPARE(row->property("enabled").toBool(), space ? spaceEnabled : true);
        }
        // Without this the test would also pass if the space row were missing altogether.
        QVERIFY(sawSpace);
        if (!spaceEnabled)
            QVERIFY(!cloudChanges.isEmpty());
    }

    void darkModeFollowsTheUserSetting()
    {
        TestSupport::UserSettingGuard guard(m_Session->session(), kDarkMode);
        CreationViewSelection popup(m_Session->session(), false);
        QSignalSpy changed(&popup, &CreationViewSelection::darkModeChanged);
        const bool before = popup.isDarkModeEnabled();

        // Writes the opposite of the current value, so it is a change whatever the user's setting
        // was before. The popup isn't activated here, as the flag and signal are read from the C++
        // object.
        guard.set(!before);

        QCOMPARE(popup.isDarkModeEnabled(), !before);
        QCOMPARE(changed.count(), 1);
    }

    void showAtCentresBelowThePoint()
    {
        CreationViewSelection popup(m_Session->session(), false);
        QVERIFY(popup.activate());
        popup.showAt(400, 300);
        QVERIFY(popup.isVisible());
        // Centred in x and 6 pixels below the point. A popup 240 wide lands at x = 400 - 120 = 280
        // and y = 306; an odd width is halved with integer division.
        QCOMPARE(popup.position(), QPoint(400 - popup.width() / 2, 306));
    }

    void closeEscapeAndFocusLossOnlyHide()
    {
        CreationViewSelection popup(m_Session->session(), false);
        QVERIFY(popup.activate());
        popup.showAt(400, 300);
        // A false result means the close was declined: the popup hides and stays alive, so the
        // same object can be shown again twice below.
        QVERIFY(!popup.handleClose());
        QVERIFY(!popup.isVisible());

        popup.showAt(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTest::keyClick(&popup, Qt::Key_Escape);
        QVERIFY(!popup.isVisible());

        popup.showAt(400, 300);
        // The event is built by hand and sent synchronously, so the result doesn't depend on how
        // the platform moves focus between windows.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&popup, &focusOut);
        QVERIFY(!popup.isVisible());
        // After three ways of hiding, the QML content is still loaded.
        QVERIFY(popup.rootObject());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCreationViewSelection, ZULKApplication, Made)
#include "tst_creation_view_selection.moc"
