/*
 * Exercises the two windows of screen sharing, the selector and the control panel, on simulated
 * conversations. Each test creates a PanelFixture, which supplies the session, its share object
 * and a guard for the saved panel size, then builds a window on that session and drives it through
 * the share, the simulation or window events. The saved size has to be set or cleared before the
 * panel is built, because the panel reads it while it is constructed. Several tests wait on the
 * event loop, as the end of a conversation may reach the windows later.
 */
#include "register_types.h"
#include "libqml/utils/style.h"
#include "Utils/communication_session_ui_helper.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/components/share_selector.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <session_image_providers.h>
#include <sim_part.h>
#include <user_setting_guard.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Simulation/Service.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::ShareControlPanel;
using QML::ShareSelector;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// The user setting that holds the panel size as text, such as "321,234".
constexpr int kPanelSizeSetting = 79;
// Without a preview the panel is fixed at this one size; with a preview it may range between the
// two sizes below.
const QSize kNoPreview(232, 95);
const QSize kMinPreview(232, 225);
const QSize kMaxPreview(608, 438);
} // namespace

// A conversation with an idle Brix share and the panel size setting put back at the end.
class PanelFixture
{
public:
    PanelFixture()
        : m_PanelSize(m_Conversations.session(), kPanelSizeSetting), m_Previews(m_Conversations.factory())
    {
        // The conversation's party names it.
        m_Conversations.simulated(kPeer, {{QStringLiteral("brixShare"), true}, {QStringLiteral("contact"), kPeer}});
    }
    Zelq::Controllers::CommunicationSession* session() const { return m_Conversations.simulatedSession(); }
    // The cast gives null for any other kind of share. Callers use the result unchecked, relying
    // on the brixShare option set in the constructor.
    Zelq::Share::ShareBrix* share() const { return qobject_cast<Zelq::Share::ShareBrix*>(session()->getShare()); }
    TestSupport::UserSettingGuard& panelSize() { return m_PanelSize; }
    // Builds a new panel on each call, so a test can prepare the size setting first. The caller
    // owns the result.
    std::unique_ptr<ShareControlPanel> panel()
    {
        return std::make_unique<ShareControlPanel>(session(),
                                                   m_Conversations.factory()->getCommunicationSessionUiHelper(),
                                                   m_Conversations.session());
    }

private:
    // Has to stay the first member: the other two are initialised from it, and they are destroyed
    // before it, while its session and factory still exist.
    TestSupport::ConversationFixture m_Conversations;
    TestSupport::UserSettingGuard m_PanelSize;
    TestSupport::SessionImageProviders m_Previews;
};

class TestShareSelector : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase()
    {
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
        // The selector's view draws its tiles with the program's own items.
        QML::registerTypes();
    }
    void cleanupTestCase() { m_Client.reset(); }

    void selectorLoadsItsView()
    {
        PanelFixture fixture;
        // Installed before the selector exists, so that warnings raised while the QML loads are
        // caught as well.
        TestSupport::QtWarningCollector warnings;
        ShareSelector selector(fixture.session(), false);
        QVERIFY(selector.loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/Share/ShareSelector.qml"), true));
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QCOMPARE(selector.title(), QStringLiteral("Share"));
        QCOMPARE(selector.minimumSize(), QSize(608, 448));
        QVERIFY(selector.flags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(selector.flags() & Qt::WindowMinimizeButtonHint));
        // Exactly one call, with false; a second call or a true would change the list.
        QCOMPARE(selector.getSession(), fixture.session());
        // The view turns the desktop composition off as it loads.
        QCOMPARE(fixture.share()->aeroCalls(), QList<bool>{false});
        QVERIFY(selector.rootObject()->findChild<QQuickItem*>(QStringLiteral("shareSelectorDisplays")));
        QCOMPARE(warnings.lines(), QStringList());
    }

    void selectorTopmostFollowsFlag_data()
    {
        QTest::addColumn<bool>("alwaysOnTop");
        QTest::newRow("on top") << true;
        QTest::newRow("normal") << false;
    }
    void selectorTopmostFollowsFlag()
    {
        QFETCH(bool, alwaysOnTop);
        PanelFixture fixture;
        ShareSelector selector(fixture.session(), alwaysOnTop);
        QCOMPARE(bool(selector.flags() & Qt::WindowStaysOnTopHint), alwaysOnTop);
    }

    void selectorReportsSessionGone()
    {
        PanelFixture fixture;
        ShareSelector selector(fixture.session(), false);
        QSignalSpy gone(&selector, &ShareSelector::sessionDeleted);
        TestSupport::simConversations().endConversation(kPeer);
        // Keeps processing events until the signal arrives, since it need not come from within
        // endConversation.
        QTRY_COMPARE(gone.count(), 1);
        QVERIFY(!selector.getSession());
        // Nothing left to turn the composition back on for.
        selector.reEnableAero();
    }

    void panelLoadsItsView()
    {
        PanelFixture fixture;
        TestSupport::QtWarningCollector warnings;
        std::unique_ptr<ShareControlPanel> panel = fixture.panel();
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        QCOMPARE(panel->title(), QStringLiteral("Share Controls"));
        QVERIFY(panel->flags() & Qt::FramelessWindowHint);
        QVERIFY(panel->flags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(panel->getSizeWithNoPreview(), kNoPreview);
        QCOMPARE(panel->getMinSizeWithPreview(), kMinPreview);
        QCOMPARE(panel->getMaxSizeWithPreview(), kMaxPreview);
        QVERIFY(panel->rootObject());
        QVERIFY(panel->rootObject()->findChild<QQuickItem*>(QStringLiteral("shareControlStop")));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The saved size: two comma-separated numbers, else the smallest size with preview.
    void panelStartsAtSavedSize_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<QSize>("previous");
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<bool>("logged");
        // A missing setting is a normal case and logs nothing, unlike a value with the wrong
        // number of parts.
        QTest::newRow("absent") << QVariant() << kMinPreview << kMinPreview << false;
        QTest::newRow("two numbers") << QVariant("400,300") << QSize(400, 300) << QSize(400, 300) << false;
        QTest::newRow("one part") << QVariant("400") << kMinPreview << kMinPreview << true;
        QTest::newRow("three parts") << QVariant("400,300,2") << kMinPreview << kMinPreview << true;
        // Two parts pass the count check, so nothing is logged. Neither converts to a number,
        // which gives 0x0, and the window is then held to its minimum of 232x225.
        QTest::newRow("no numbers") << QVariant("wide,high") << QSize(0, 0) << kMinPreview << false;
        // The previous size keeps the saved figures as they are; only the window itself is
        // limited, to 608x438.
        QTest::newRow("too large") << QVariant("900,900") << QSize(900, 900) << kMaxPreview << false;
    }
    void panelStartsAtSavedSize()
    {
        QFETCH(QVariant, saved);
        QFETCH(QSize, previous);
        QFETCH(QSize, opened);
        QFETCH(bool, logged);
        PanelFixture fixture;
        if (saved.isValid())
            fixture.panelSize().set(saved);
        else
            fixture.panelSize().clear();
        // Capture starts before the panel is built, because the setting is parsed during
        // construction.
        TestSupport::LogCapture log;
        std::unique_ptr<ShareControlPanel> panel = fixture.panel();

        QCOMPARE(panel->getPreviousSize(), previous);
        QCOMPARE(panel->size(), opened);
        QCOMPARE(log.endsWith(QStringLiteral("prevSizeStrList.size( ) == 2 failed"), 4), logged);
    }

    // The panel keeps its size for the next one when it closes or its conversation ends; deleted
    // by its owner (at exit, after the application's close announcement stored it) it writes
    // nothing.
    void panelSavesSizeWhenItGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QVariant>("saved");
        QTest::newRow("closed") << "close" << QVariant(QStringLiteral("321,234"));
        QTest::newRow("conversation ends") << "end" << QVariant(QStringLiteral("321,234"));
        QTest::newRow("deleted") << "delete" << QVariant();
    }
    void panelSavesSizeWhenItGoes()
    {
        QFETCH(QString, how);
        QFETCH(QVariant, saved);
        PanelFixture fixture;
        fixture.panelSize().clear();
        // The panel leaves its unique_ptr because closing it or ending the conversation may delete
        // it. The QPointer then turns null, and the delete further down does nothing.
        QPointer<ShareControlPanel> panel = fixture.panel().release();
        // This size lies between the preview limits, so it is not clamped, and it differs from the
        // default, so a saved value can be told apart.
        panel->resizeTo(QSize(321, 234));
        QCOMPARE(panel->size(), QSize(321, 234));
        if (how == QLatin1String("close")) {
            // sendEvent delivers the event synchronously, so its accepted state can be read
            // straight afterwards.
            QCloseEvent close;
            QCoreApplication::sendEvent(panel, &close);
            QVERIFY(close.isAccepted());
        } else if (how == QLatin1String("end")) {
            // Becomes null when the session object is destroyed, which is the moment the test
            // waits for.
            QPointer<Zelq::Controllers::CommunicationSession> conversation = fixture.session();
            TestSupport::simConversations().endConversation(kPeer);
            QTRY_VERIFY(!conversation);
        }
        delete panel.data();
        // For the deleted row the expected value is an invalid QVariant: the setting stays
        // cleared.
        QCOMPARE(fixture.panelSize().value(), saved);
    }

    void previewSwitchFixesSize()
    {
        PanelFixture fixture;
        // A start size away from the minimum lets the last check show that the saved size is not
        // brought back.
        fixture.panelSize().set(QStringLiteral("400,300"));
        std::unique_ptr<ShareControlPanel> panel = fixture.panel();
        QCOMPARE(panel->minimumSize(), kMinPreview);
        QCOMPARE(panel->maximumSize(), kMaxPreview);

        fixture.share()->setPreviewEnabled(false);
        QCOMPARE(panel->minimumSize(), kNoPreview);
        QCOMPARE(panel->maximumSize(), kNoPreview);
        QCOMPARE(panel->size(), kNoPreview);
        // Minimum and maximum are equal now, so the resize has no effect.
        panel->resizeBy(50, 50);
        QCOMPARE(panel->size(), kNoPreview);

        fixture.share()->setPreviewEnabled(true);
        QCOMPARE(panel->minimumSize(), kMinPreview);
        QCOMPARE(panel->maximumSize(), kMaxPreview);
        // Switching the preview on again opens the panel at the smallest size, not at the 400x300
        // it had before.
        QCOMPARE(panel->size(), kMinPreview);
    }

    void panelMovesAndPlacesItself()
    {
        PanelFixture fixture;
        std::unique_ptr<ShareControlPanel> panel = fixture.panel();
        const QRect area(100, 40, 1200, 800);
        panel->positionAtTopRight(area);
        // QRect::right() is left + width - 1, here 1299. A panel 232 wide therefore lands at x =
        // 1299 - 232 - 20 = 1047, and y is 40 + 20 = 60.
        const QPoint corner(area.right() - panel->width() - 20, area.top() + 20);
        QCOMPARE(panel->position(), corner);
        panel->moveBy(-30, 15);
        QCOMPARE(panel->position(), corner + QPoint(-30, 15));
    }

    void panelTitleIsConversationTitle()
    {
        PanelFixture fixture;
        std::unique_ptr<ShareControlPanel> panel = fixture.panel();
        auto* helper = qobject_cast<Utils::CommunicationSessionUiHelper*>(panel->getCommsSessionUiHelper());
        QVERIFY(helper);
        QVERIFY(!panel->getSessionTitle().isEmpty());
        // The panel's title must match what its own helper gives for the same session, so no fixed
        // text is expected here.
        QCOMPARE(panel->getSessionTitle(), helper->getFormCommunicationTitle(fixture.session()));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

// The macro creates the application before the test object, so the m_Style member is constructed
// with an application already present.
QTEST_MAIN(TestShareSelector)
#include "tst_share_selector.moc"
