/*
 * Triggers share menu items against simulated conversations and reads the outcome from the
 * requests the simulated service recorded and from the share object itself. The item tests build a
 * ShareConversation, whose bar holds one Sharing menu, and where a share is needed reach() brings
 * it to a given stage first. The enabler tests load the QML that shows and enables the entries,
 * and the window tests click through the main window's own bar. Set-up can record requests too, so
 * a baseline count belongs after set-up and before the trigger.
 */
#include <main_window_fixture.h>

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/share_selector.h"
#include "Utils/shared_qml_engine_helper.h"

#include <conversation_fixture.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <menu_bar_view.h>
#include <one_menu_layout.h>
#include <qt_warnings.h>
#include <session_image_providers.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Share/ShareBase.h>


#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

namespace MB = Utils::MenuBar;
using Utils::Menu::MenuItem;
using Share = Zelq::Share::ShareBase;

namespace {

// The peer's name is what the menus show and the jid is what the simulation takes, so the two must
// belong to the same contact.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kPeerName = QStringLiteral("Ines Lindqvale");
const QString kRoom = QStringLiteral("room@conference.kestrov.invalid");

// Sharing is on and every share entry survives the bar's filter.
QMap<int, QVariant> shareConfiguration()
{
    using namespace Zelq::Configuration;
    return {{KShareEnabled, true}, {KContactListActions, true}, {KParticipantShareControl, true},
            {KFileTransfer, true}, {KChatEnabled, true}};
}

// How the conversation's share stands before the test acts.
enum class Stage { Idle, OwnSharing, OwnPaused, Viewing, ViewingPaused };

// Brings the conversation's share to the wanted stage through the simulation, not through the menu
// items under test. The requests made on the way stay recorded, so callers count from after this
// call.
void reach(const QString& jid, Stage stage)
{
    switch (stage) {
    case Stage::Idle:
        break;
    case Stage::OwnSharing:
        TestSupport::simService()->startOwnShare(jid);
        break;
    case Stage::OwnPaused:
        // A pause needs a running share, so the own share is started first.
        TestSupport::simService()->startOwnShare(jid);
        TestSupport::simService()->pauseOwnShare(jid);
        break;
    case Stage::Viewing:
        // The second argument says whether the share is the user's own; false makes the user a
        // viewer of the peer's share.
        TestSupport::simConversations().startBrixShare(jid, false);
        break;
    case Stage::ViewingPaused:
        TestSupport::simConversations().startBrixShare(jid, false);
        TestSupport::simConversations().setShareState(jid, Share::SharePaused);
        break;
    }
}

// Counts every such request recorded so far, not just the latest ones. Tests compare the
// difference of two calls, for example 3 - 2 = 1 for one new request.
int requestCount(const QString& what) { return TestSupport::requestsNamed(what).size(); }

// Where the log of the last bar made starts.
int lastBarStart(const TestSupport::LogCapture& log)
{
    // Each match moves the result on, so the last one wins: with matches at 4 and 19 it returns
    // 19. Without a match it stays -1.
    int found = -1;
    for (int at = log.indexOf("Construct MenuBarHandler"); at >= 0; at = log.indexOf("Construct MenuBarHandler", at + 1))
        found = at;
    return found;
}

// A simulated conversation and a bar of its own holding the given items under Sharing.
class ShareConversation
{
public:
    // Leaves the bar null when the conversation could not be made, since a constructor cannot fail
    // a test by itself. Tests check ok() before they touch an item.
    ShareConversation(const QString& jid, const QVariantMap& opts, const QList<int>& ids = allShareIds())
        : m_Fixture(shareConfiguration()), m_Jid(jid)
    {
        m_UiData = m_Fixture.simulated(jid, opts);
        if (!m_UiData)
            return;
        // The layout holds just the given ids under one menu, so a test can narrow the bar to a
        // single item and its log to what concerns that item.
        const Utils::MenuBarLayout layout =
            TestSupport::oneMenuLayout(MB::WindowContext::ECommsWindow, int(MB::MenuId::ESharing), ids);
        // Apart from the layout, the session and the factory the bar gets only the conversation's
        // state object, which is passed last and owns the bar.
        m_Bar = new Utils::MenuBarHandler(layout, m_Fixture.session(), nullptr, m_Fixture.factory(), nullptr,
                                          nullptr, nullptr, nullptr, m_UiData);
        // The actions have to be created before item() is asked for any of them.
        m_Bar->createActions();
    }

    static QList<int> allShareIds()
    {
        // Walks the enum from Send File to Allow Participant Share, both included. This relies on
        // the values in between being consecutive, and an id added between the two joins the tests
        // by itself.
        QList<int> ids;
        for (int id = MB::ActionId::ESendFile; id <= MB::ActionId::EAllowParticipantShare; ++id)
            ids << id;
        return ids;
    }

    bool ok() const { return m_Bar != nullptr; }
    Utils::CommunicationSessionUiData* uiData() const { return m_UiData; }
    // Read from the fixture on each call and not stored, so share() below also gives the current
    // share after one has come or been replaced.
    Zelq::Controllers::CommunicationSession* session() const { return m_Fixture.simulatedSession(); }
    // Null without a session, and null as long as the conversation has no share. Tests that expect
    // no share must not dereference it.
    Share* share() const { return session() ? session()->getShare() : nullptr; }
    // Dereferences the bar without a check, so ok() must have been true.
    MenuItem* item(int id) const { return m_Bar->getMenuItem(MB::ActionId::Value(id)); }
    const QString& jid() const { return m_Jid; }

private:
    // Held by value and declared first, so it exists before the constructor body asks it for the
    // conversation. The pointers below refer to objects this class does not delete itself.
    TestSupport::ConversationFixture m_Fixture;
    QString m_Jid;
    Utils::CommunicationSessionUiData* m_UiData = nullptr;
    // A child of the state object.
    Utils::MenuBarHandler* m_Bar = nullptr;
};

// An ordinary one-to-one conversation with a screen-sharing handler, the starting point of most
// rows below.
const QVariantMap kBrix{{"brixShare", true}, {"chat", true}};
// A group whose room is its party, so that it may share.
const QVariantMap kGroupShare{{"kind", "group"}, {"brixShare", true}, {"chat", true}, {"contact", kRoom}};

} // namespace

// Lets a QVariant hold the enum, which QTest needs for a column of type Stage. It stands outside
// the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Stage)

// Send File and the Sharing entries of a conversation: what each asks of the conversation,
// its share and its share handler, and how the conversation's enabler shows them.
class TestMenuBarShareItems : public QObject
{
    Q_OBJECT

private slots:
    // Start Share opens the target selector only for a conversation with a share handler
    // and no external share; otherwise the conversation starts sharing itself.
    void startShareTarget_data()
    {
        // The column tells which way the request goes: true for the target selector, false for the
        // conversation starting the share itself.
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("selector");
        QTest::newRow("screen-sharing handler") << kBrix << true;
        QTest::newRow("cross-launch handler")
            << QVariantMap{{"brixShare", true}, {"crossLaunchShare", true}} << true;
        QTest::newRow("handler and an external share")
            << QVariantMap{{"brixShare", true}, {"externalShare", true}} << false;
        QTest::newRow("no handler") << QVariantMap{{"chat", true}} << false;
    }
    void startShareTarget()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(bool, selector);
        ShareConversation conversation(kPeer, opts);
        QVERIFY(conversation.ok());
        // Both counts are taken after the conversation is made, so only the trigger can change
        // them.
        const int scrapers = requestCount("share.updateScrapers");
        const int starts = requestCount("comms.startShare");
        conversation.item(MB::ActionId::EStartShare)->trigger();
        // Opening the selector refreshes its list of things to share, so one such request stands
        // for the selector. The two counts mirror each other: with a selector they grow by 1 and
        // 0, without one by 0 and 1.
        QCOMPARE(requestCount("share.updateScrapers") - scrapers, selector ? 1 : 0);
        QCOMPARE(requestCount("comms.startShare") - starts, selector ? 0 : 1);
        if (selector)
            QVERIFY(conversation.share()->isPreparingShare());
    }

    // Resume restarts the share itself when it can, else asks the screen-sharing handler,
    // else the conversation.
    void resumeTarget_data()
    {
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QStringList>("asked");
        // The user's own paused share is restarted, while a paused share the user views is not
        // theirs to restart and leads to a new start.
        QTest::newRow("own paused share") << kBrix << Stage::OwnPaused << QStringList{"share.restart"};
        QTest::newRow("viewed paused share") << kBrix << Stage::ViewingPaused << QStringList{"share.start"};
        // Two requests are expected here, in this order: the conversation is asked to start
        // sharing, and the start of a share follows from it.
        QTest::newRow("cross-launch handler")
            << QVariantMap{{"brixShare", true}, {"crossLaunchShare", true}} << Stage::ViewingPaused
            << QStringList{"comms.startShare", "share.start"};
    }
    void resumeTarget()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(Stage, stage);
        QFETCH(QStringList, asked);
        ShareConversation conversation(kPeer, opts);
        QVERIFY(conversation.ok());
        reach(conversation.jid(), stage);
        const QStringList names{"share.restart", "share.start", "comms.startShare"};
        // Taken after reach(), because starting and pausing the share can record requests of the
        // same names. Everything from this index on comes from the trigger.
        const int before = TestSupport::simService()->requests().size();
        conversation.item(MB::ActionId::EResumeShare)->trigger();
        QStringList seen;
        const QVariantList requests = TestSupport::simService()->requests();
        // Collects the new requests in the order they were made and drops those with other names.
        // Comparing the whole list catches a missing request, an extra one and a wrong order
        // alike.
        for (int i = before; i < requests.size(); ++i) {
            const QString what = requests.at(i).toMap().value("what").toString();
            if (names.contains(what))
                seen << what;
        }
        QCOMPARE(seen, asked);
        if (stage == Stage::OwnPaused)
            QCOMPARE(conversation.share()->getState(), int(Share::Sharing));
    }

    // Pause, stop and stopping a participant's share reach the share and its handler.
    void shareControl_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("state");
        QTest::newRow("pause") << int(MB::ActionId::EPauseShare) << Stage::OwnSharing << "share.pause"
                               << int(Share::SharePaused);
        QTest::newRow("stop") << int(MB::ActionId::EStopShare) << Stage::OwnSharing << "share.stop"
                              << int(Share::None);
        // The empty request means that no request is looked for and the row is judged by the
        // share's state alone.
        QTest::newRow("stop participant") << int(MB::ActionId::EStopParticipantShare) << Stage::Viewing
                                          << QString() << int(Share::None);
    }
    void shareControl()
    {
        QFETCH(int, id);
        QFETCH(Stage, stage);
        QFETCH(QString, request);
        QFETCH(int, state);
        ShareConversation conversation(kPeer, kBrix);
        QVERIFY(conversation.ok());
        reach(conversation.jid(), stage);
        // An empty name would not match a request worth counting, so the baseline is skipped
        // together with the check below.
        const int before = request.isEmpty() ? 0 : requestCount(request);
        conversation.item(id)->trigger();
        if (!request.isEmpty())
            QCOMPARE(requestCount(request) - before, 1);
        // Waits, as the state may change only after the trigger has returned.
        QTRY_COMPARE(conversation.share()->getState(), state);
    }

    // The view's scale follows the scale items; the share starts fitted at 100 per cent.
    void scaleItems_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<int>("percent");
        // Choosing a fixed scale also leaves fit mode. The 100 row shows just that: the percentage
        // stays at 100 and only the fitted flag changes.
        QTest::newRow("50") << int(MB::ActionId::E50PercentShare) << false << 50;
        QTest::newRow("100") << int(MB::ActionId::E100PercentShare) << false << 100;
        QTest::newRow("200") << int(MB::ActionId::E200PercentShare) << false << 200;
        // Zooming moves to the neighbouring step of the scale, so from 100 one step in gives 150
        // and one step out gives 75.
        QTest::newRow("zoom in") << int(MB::ActionId::EZoomInShare) << false << 150;
        QTest::newRow("zoom out") << int(MB::ActionId::EZoomOutShare) << false << 75;
        // Fitting turns the mode on but leaves the stored percentage alone, hence fitted together
        // with 200.
        QTest::newRow("fit after 200") << int(MB::ActionId::EFitToScreenShare) << true << 200;
    }
    void scaleItems()
    {
        QFETCH(int, id);
        QFETCH(bool, fitted);
        QFETCH(int, percent);
        ShareConversation conversation(kPeer, kBrix);
        QVERIFY(conversation.ok());
        reach(conversation.jid(), Stage::Viewing);
        // The share starts fitted, so triggering Fit at once would prove nothing. Going to 200
        // first leaves fit mode and gives the item something to change.
        if (id == MB::ActionId::EFitToScreenShare)
            conversation.item(MB::ActionId::E200PercentShare)->trigger();
        conversation.item(id)->trigger();
        QCOMPARE(conversation.share()->isFitToScreenMode(), fitted);
        QCOMPARE(conversation.share()->getScalePercentage(), percent);
    }

    // Show Application When Sharing is checkable and follows the share's flag; without a
    // share it stays unchecked, asks nothing and complains of nothing, and once a share
    // comes it works.
    void showAppWhenSharing_data()
    {
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("withShare");
        QTest::newRow("with share") << kBrix << true;
        QTest::newRow("without share") << QVariantMap{{"chat", true}} << false;
    }
    void showAppWhenSharing()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(bool, withShare);
        // Has to exist before the conversation, because the lines looked at below are written
        // while the bar is being made.
        TestSupport::LogCapture log;
        ShareConversation conversation(kPeer, opts, {MB::ActionId::EShowAppWhenSharing});
        QVERIFY(conversation.ok());
        MenuItem* item = conversation.item(MB::ActionId::EShowAppWhenSharing);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        // Also serves the check after the share has come, so it must not be taken again in
        // between.
        const int before = requestCount("share.setShareTorvo");
        item->trigger();
        QCOMPARE(requestCount("share.setShareTorvo") - before, withShare ? 1 : 0);
        if (withShare) {
            QVERIFY(item->isChecked());
            QVERIFY(conversation.share()->isShareTorvo());
            // The second click takes the flag back, which shows that the item toggles and does not
            // just switch on.
            item->trigger();
            QVERIFY(!conversation.share()->isShareTorvo());
            QVERIFY(!item->isChecked());
        } else {
            // The search begins at the last bar made, so messages from an earlier bar do not
            // count. A result of -1 means that no failure was found.
            QCOMPARE(log.indexOf("failed", lastBarStart(log), 4), -1);
            // The bar was built while there was no share, so the item has to pick up the new share
            // without being created again.
            TestSupport::simShares().incomingShare(kPeer);
            QTRY_VERIFY(conversation.share());
            // The share's own flag shows, whatever the clicks before it came did.
            QVERIFY(!item->isChecked());
            item->trigger();
            // Counted from before the first click: 0 requests for the click without a share plus 1
            // for this one. A click that had been saved up would make it 2.
            QCOMPARE(requestCount("share.setShareTorvo") - before, 1);
            QTRY_VERIFY(item->isChecked());
        }
    }

    // Allow Participant Share sets the screen-sharing handler's permission and shows it;
    // for a cross-launch handler it stays inert without a word.
    void allowParticipantShare()
    {
        // The group is addressed by its room, so the same jid serves for the conversation and for
        // the roles set below.
        ShareConversation conversation(kRoom, kGroupShare, {MB::ActionId::EAllowParticipantShare});
        QVERIFY(conversation.ok());
        MenuItem* item = conversation.item(MB::ActionId::EAllowParticipantShare);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        // The permission changes on the service's side and not by a click, so the check mark that
        // follows shows that the item listens to the handler.
        TestSupport::simService()->setShareRoles(kRoom, {{"sessionOwner", true}, {"participantShareEnabled", true}});
        QVERIFY(item->isChecked());
        item->trigger();
        // The item was checked, so the click asks for the opposite value. The last request is read
        // because earlier ones may have been recorded.
        const QList<QVariantMap> asked = TestSupport::requestsNamed("share.setParticipantShareEnabled");
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.last().value("enabled").toBool(), false);
        QVERIFY(!item->isChecked());
        // Item and handler are compared separately, as a check mark could change by the click
        // alone while the permission stayed on.
        QVERIFY(!conversation.session()->getShareHandler()->isParticipantShareEnabled());
    }
    void allowParticipantShareCrossLaunch()
    {
        // Created before the conversation so that it catches what the bar writes while connecting
        // its items.
        TestSupport::LogCapture log;
        ShareConversation conversation(kRoom,
                                       {{"kind", "group"}, {"brixShare", true}, {"crossLaunchShare", true}},
                                       {MB::ActionId::EAllowParticipantShare});
        QVERIFY(conversation.ok());
        MenuItem* item = conversation.item(MB::ActionId::EAllowParticipantShare);
        QVERIFY(item->isCheckable());
        QCOMPARE(log.indexOf("failed", lastBarStart(log), 4), -1);
        // The item can be clicked, but with this kind of handler the click must not lead to a
        // request, so the count stays the same.
        const int before = requestCount("share.setParticipantShareEnabled");
        item->trigger();
        QCOMPARE(requestCount("share.setParticipantShareEnabled"), before);
    }

    // Send File brings the conversation forward, then asks for the file.
    void sendFileBringsWindowForward()
    {
        ShareConversation conversation(kRoom, {{"kind", "group"}, {"chat", true}}, {MB::ActionId::ESendFile});
        QVERIFY(conversation.ok());
        // Both signals write into one list, so their order can be compared and not just their
        // arrival. The check does not wait, which means both must be emitted before trigger()
        // returns.
        QStringList order;
        connect(conversation.uiData(), &Utils::CommunicationSessionUiData::showAndActivateWindow, this,
                [&order]() { order << "forward"; });
        connect(conversation.uiData(), &Utils::CommunicationSessionUiData::openFileSelectionDialog, this,
                [&order]() { order << "file"; });
        conversation.item(MB::ActionId::ESendFile)->trigger();
        QCOMPARE(order, (QStringList{"forward", "file"}));
    }

    // The conversation's enabler shows the share entries by the share's state and enables the
    // scale entries only for a viewed share at another scale.
    void enablerVotes_data()
    {
        // The two bool lists are matched by position with the id lists in the test, so an entry
        // added or moved in one has to be added or moved in the other.
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QVariantMap>("roles");
        // start, pause, resume, stop, stop participant, allow participant share
        QTest::addColumn<QList<bool>>("shown");
        // fit, 50, 100, 200, zoom in, zoom out
        QTest::addColumn<QList<bool>>("scaleEnabled");
        // For rows in which the user views nothing: the user's own share has no scale to choose.
        const QList<bool> noScale{false, false, false, false, false, false};
        QTest::newRow("idle") << kPeer << kBrix << Stage::Idle << QVariantMap()
                              << QList<bool>{true, false, false, false, false, false} << noScale;
        QTest::newRow("own sharing") << kPeer << kBrix << Stage::OwnSharing << QVariantMap()
                                     << QList<bool>{false, true, false, true, false, false} << noScale;
        // A paused own share can be resumed or ended, while Pause goes away because there is
        // nothing running to pause.
        QTest::newRow("own paused") << kPeer << kBrix << Stage::OwnPaused << QVariantMap()
                                    << QList<bool>{false, false, true, true, false, false} << noScale;
        // A viewed share starts fitted at 100 per cent, so Fit and 100 are off as they would
        // change nothing. 50, 200 and both zooms lead to another scale and are on.
        QTest::newRow("viewing one-to-one") << kPeer << kBrix << Stage::Viewing << QVariantMap()
                                            << QList<bool>{false, false, false, false, false, false}
                                            << QList<bool>{false, true, false, true, true, true};
        // The floor holder is the participant who is sharing. Naming the peer here is what puts
        // the peer's name into the text of the End entry.
        const QVariantMap owner{{"sessionOwner", true}, {"participantShareEnabled", true},
                                {"participantShareAvailable", true}, {"floorHolderJid", kPeer}};
        // The owner may take over with a share of their own, end the participant's share and
        // change the permission, so three entries show at once.
        QTest::newRow("owner viewing in a group")
            << kRoom << kGroupShare << Stage::Viewing
            << owner << QList<bool>{true, false, false, false, true, true}
            << QList<bool>{false, true, false, true, true, true};
        // Without the owner's role and the permission, the same viewed share offers none of the
        // six entries. The scale entries do not depend on the role.
        QTest::newRow("member viewing in a group")
            << kRoom << kGroupShare << Stage::Viewing
            << QVariantMap{{"floorHolderJid", kPeer}} << QList<bool>{false, false, false, false, false, false}
            << QList<bool>{false, true, false, true, true, true};
    }
    void enablerVotes()
    {
        QFETCH(QString, jid);
        QFETCH(QVariantMap, opts);
        QFETCH(Stage, stage);
        QFETCH(QVariantMap, roles);
        QFETCH(QList<bool>, shown);
        QFETCH(QList<bool>, scaleEnabled);
        TestSupport::ConversationFixture fixture(shareConfiguration());
        // The own share's control panel shows the share's preview, as after sign-in.
        TestSupport::SessionImageProviders previews(fixture.factory());
        Utils::CommunicationSessionUiData* uiData = fixture.simulated(jid, opts);
        QVERIFY(uiData);
        // This is the bar the conversation's state object brings along, not one made by the test,
        // because the enabler reaches its items through that object.
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        QVERIFY(bar);
        // Starts before the component is loaded, so that warnings from loading and from the first
        // bindings are caught too.
        TestSupport::QtWarningCollector warnings;
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        // A context of the test's own keeps the property off the shared engine's root context,
        // where later tests would see it. It is declared before the enabler and so outlives it.
        QQmlContext context(engine->rootContext());
        context.setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Utils/ActionsEnabler.qml")));
        std::unique_ptr<QObject> enabler(component.create(&context));
        QVERIFY2(enabler, qPrintable(component.errorString()));
        // The share changes after the enabler has been created, so the result depends on its
        // bindings following the changes and not just on their first values.
        reach(jid, stage);
        // Roles are set once the share is there. Rows with an empty map leave the roles as the
        // simulation made them.
        if (!roles.isEmpty())
            TestSupport::simService()->setShareRoles(jid, roles);
        // Lets queued updates run, since the checks below read the items at once and do not wait.
        QCoreApplication::processEvents();
        const QList<int> shownIds{MB::ActionId::EStartShare,  MB::ActionId::EPauseShare,
                                  MB::ActionId::EResumeShare, MB::ActionId::EStopShare,
                                  MB::ActionId::EStopParticipantShare, MB::ActionId::EAllowParticipantShare};
        for (int i = 0; i < shownIds.size(); ++i) {
            MenuItem* item = bar->getMenuItem(MB::ActionId::Value(shownIds[i]));
            QVERIFY2(item, qPrintable(MB::toString(MB::ActionId::Value(shownIds[i]))));
            // The item's name goes into the message, as the loop would otherwise not tell which of
            // the six entries failed.
            QVERIFY2(item->isVisible() == shown[i], qPrintable(MB::toString(MB::ActionId::Value(shownIds[i]))));
        }
        const QList<int> scaleIds{MB::ActionId::EFitToScreenShare, MB::ActionId::E50PercentShare,
                                  MB::ActionId::E100PercentShare,  MB::ActionId::E200PercentShare,
                                  MB::ActionId::EZoomInShare,      MB::ActionId::EZoomOutShare};
        for (int i = 0; i < scaleIds.size(); ++i) {
            MenuItem* item = bar->getMenuItem(MB::ActionId::Value(scaleIds[i]));
            QVERIFY2(item, qPrintable(MB::toString(MB::ActionId::Value(scaleIds[i]))));
            QVERIFY2(item->isEnabled() == scaleEnabled[i], qPrintable(MB::toString(MB::ActionId::Value(scaleIds[i]))));
        }
        // Index 4 is the entry for ending a participant's share. The placeholder takes the peer's
        // name, giving "&End Ines Lindqvale's Share", where the ampersand marks the mnemonic.
        if (shown[4])
            QCOMPARE(bar->getMenuItem(MB::ActionId::EStopParticipantShare)->getText(),
                     QStringLiteral("&End %1's Share").arg(kPeerName));
        KC_VERIFY_NO_WARNINGS(warnings);

        // The votes go with the enabler.
        enabler.reset();
        // An entry without a vote against it is visible. In the idle row five of the six were
        // hidden until now, so a vote left behind would show here.
        for (int id : shownIds)
            QVERIFY(bar->getMenuItem(MB::ActionId::Value(id))->isVisible());
    }

    // On the main window's bar, a conversation's Sharing sub-menu starts, pauses, resumes and
    // ends the user's own share.
    void sharingFromTheWindowBar()
    {
        TestSupport::MainWindowFixture fixture(shareConfiguration());
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, kBrix).isEmpty());
        Zelq::Controllers::CommunicationSession* session = nullptr;
        // The conversation was made in the simulation, so its session object has to be found by
        // the peer's jid among those of the controller.
        for (Zelq::Controllers::CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == kPeer)
                session = made;
        QVERIFY(session);
        // The window's side of the conversation may come later than the session, and the pointer
        // below is taken only once it is there.
        QTRY_VERIFY(fixture.comms()->getUiData(session));
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(session);
        // The conversation's sub-menu is titled with the peer's name, which makes the name a step
        // of the path.
        const QStringList sharing{"Communications", kPeerName, "Sharing"};
        TestSupport::MenuBarView bar(window);

        QVERIFY2(bar.open(sharing), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(!bar.isShown("Pause Sharing"), qPrintable(bar.shownTexts().join('|')));
        QVERIFY(bar.click("Start Sharing"));
        QTRY_VERIFY(uiData->getShareSelector());
        // The click has only opened the selector. A start request at this point would mean that
        // the conversation had gone past the user's choice.
        QCOMPARE(TestSupport::requestsNamed("comms.startShare").size(), 0);
        // The user picks the first display; the selector's own view has tests of its own.
        QML::ShareSelector* selector = uiData->getShareSelector();
        // Both steps are needed in place of the view: the first starts the share with the chosen
        // entry, the second reports the selector as accepted.
        selector->startShare(0);
        emit selector->accepted();
        QTRY_COMPARE(TestSupport::requestsNamed("share.start").size(), 1);
        QTRY_COMPARE(session->getShare()->getState(), int(Share::Sharing));
        // Preparing has to end as well as sharing begin, or the menu opened next could still show
        // the state in between.
        QTRY_VERIFY(!session->getShare()->isPreparingShare());

        // Each click ends the use of the open menu, so the path is opened afresh before every step
        // and shows the entries for the new state.
        QVERIFY2(bar.open(sharing), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(!bar.isShown("Start Sharing"), qPrintable(bar.shownTexts().join('|')));
        QVERIFY(bar.click("Pause Sharing"));
        QTRY_COMPARE(session->getShare()->getState(), int(Share::SharePaused));
        QCOMPARE(TestSupport::requestsNamed("share.pause").size(), 1);

        QVERIFY(bar.open(sharing));
        QVERIFY(bar.click("Resume Sharing"));
        QTRY_COMPARE(session->getShare()->getState(), int(Share::Sharing));
        // Resuming the user's own share goes through a restart, the same way as the "own paused
        // share" row of the resume test.
        QCOMPARE(TestSupport::requestsNamed("share.restart").size(), 1);

        QVERIFY(bar.open(sharing));
        QVERIFY(bar.click("End Sharing"));
        QTRY_COMPARE(TestSupport::requestsNamed("share.stop").size(), 1);
        QTRY_VERIFY(!session->shareActive());
    }

    // A second share of the conversation replaces its share object: Pause and Zoom In of the
    // window's bar act on the new share.
    void itemsFollowASecondShare_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("percent");
        // Each row changes one value and pins the other: Pause changes the state and leaves 100
        // per cent, Zoom In goes from 100 to 150 and leaves the state.
        QTest::newRow("pause") << true << "Pause Sharing" << int(Share::SharePaused) << 100;
        QTest::newRow("zoom in") << false << "Zoom In" << int(Share::ViewingShare) << 150;
    }
    void itemsFollowASecondShare()
    {
        QFETCH(bool, own);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(int, percent);
        TestSupport::MainWindowFixture fixture(shareConfiguration());
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Made without a screen-sharing share of its own, so that the first share can be the
        // peer's plain one.
        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{"chat", true}}).isEmpty());
        Zelq::Controllers::CommunicationSession* session = nullptr;
        for (Zelq::Controllers::CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == kPeer)
                session = made;
        QVERIFY(session);
        QTRY_VERIFY(fixture.comms()->getUiData(session));
        // The peer shows a screen, then a screen-sharing service share follows in the same
        // conversation.
        TestSupport::simShares().incomingShare(kPeer);
        QTRY_VERIFY(session->getShare());
        // A QPointer becomes null when the old share is deleted. A raw pointer could by chance
        // equal the address of the new object, and the wait below would then not end.
        QPointer<Share> first = session->getShare();
        TestSupport::simConversations().startBrixShare(kPeer, own);
        QTRY_VERIFY(session->getShare() && session->getShare() != first);
        Share* second = session->getShare();
        // The menu is opened only when the new share has settled, because the entries it offers
        // depend on the state.
        QTRY_COMPARE(second->getState(), own ? int(Share::Sharing) : int(Share::ViewingShare));

        TestSupport::MenuBarView bar(window);
        const QStringList sharing{"Communications", kPeerName, "Sharing"};
        QVERIFY2(bar.open(sharing), qPrintable(bar.shownTexts().join('|')));
        // The count separates the rows: the own share's Pause must add exactly one request, and
        // Zoom In must add none.
        const int pauses = requestCount("share.pause");
        QVERIFY2(bar.click(text), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(second->getState(), state);
        // Read from the second share, so an item still bound to the first one would leave this at
        // 100 and fail the zoom row.
        QCOMPARE(second->getScalePercentage(), percent);
        QCOMPARE(requestCount("share.pause") - pauses, own ? 1 : 0);
    }

    // The share enabler loads on its own without a conversation and without a warning.
    void shareEnablerLoadsCleanly()
    {
        TestSupport::QtWarningCollector warnings;
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Utils/ShareEnabler.qml")));
        // Created without a context of its own, so there is no conversation to read and the
        // properties must fall back to their defaults.
        std::unique_ptr<QObject> enabler(component.create());
        QVERIFY2(enabler, qPrintable(component.errorString()));
        QCOMPARE(enabler->property("canShare").toBool(), false);
        QCOMPARE(enabler->property("shareState").toInt(), int(Share::None));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The share enabler writes what it allows to the trace log, and only when tracing.
    void shareEnablerTraces_data()
    {
        QTest::addColumn<bool>("tracing");
        QTest::newRow("tracing") << true;
        QTest::newRow("not tracing") << false;
    }
    void shareEnablerTraces()
    {
        QFETCH(bool, tracing);
        using Zelq::Setting::ApplicationKey;
        TestSupport::ApplicationSettingGuard settings({ApplicationKey::BasicLogging, ApplicationKey::AdvancedLogging});
        // Basic logging is on in both rows, so the advanced setting is the one difference between
        // them.
        settings.set(ApplicationKey::BasicLogging, true);
        settings.set(ApplicationKey::AdvancedLogging, tracing);
        // Settings and capture are both ready before the enabler is created, as it writes its
        // first values while it loads.
        TestSupport::LogCapture log;
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Utils/ShareEnabler.qml")));
        std::unique_ptr<QObject> enabler(component.create());
        QVERIFY2(enabler, qPrintable(component.errorString()));
        const QStringList predicates{"canShare", "canPause", "canResume", "canStop", "canStopParticipant",
                                     "canEnableParticipantShare"};
        // Without a conversation every predicate is false and is written once, so tracing gives
        // six lines and no tracing gives none. The colon in the pattern keeps "canStop" from also
        // counting the line of "canStopParticipant".
        for (const QString& predicate : predicates)
            QCOMPARE(log.count(QStringLiteral("JSConsoleLogger|%1: false").arg(predicate)), tracing ? 1 : 0);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarShareItems)
#include "tst_menu_bar_share_items.moc"
