// The active-communications menu of the popup-menu handler and what the call controls ask
// of it: the conversation's entries around the selection's core actions, the audio-device
// sub-menu, the buttons the configuration switches on, and the executive transfer menu.
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"

#include <bound_window_manager.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_requests.h>

#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::MenuHandler;
using Utils::Actions::CommunicationsWindowMenuActions;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
using Mode = Zelq::Utils::ContactCardModes::Mode;
using Type = CommunicationsWindowMenuActions::ActionType;

namespace {
// Addresses name the conversations the tests create. The two display names are compared with menu
// texts, so they must match what the simulated service gives for those people.
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
// No conversation is made for her. She is expected among the executives that the transfer menu
// lists after the one the call was diverted from.
const QString kElsaName = QStringLiteral("Elsa Nettlecombe");
const QString kSven = QStringLiteral("sven.jorvane@kestrov.invalid");
const QString kSvenName = QStringLiteral("Sven Jorvane");
// Written in the form describe() produces: the title, a colon, then the entries joined by commas.
// A change in the order or wording of the two devices breaks the comparison.
const QString kAudioMenu = QStringLiteral("Set Audio Device:Headset,Speakers");
// Core actions the conversation's provider offers: call park and the web popup.
const int kCorePark = 25;
const int kCoreWebPopup = 41;

// The audio flag sets two keys together, so the audio rows switch audio calls and the default call
// type as one. The keys of the transfer, conference and park buttons are not set here; tests that
// depend on them insert them on top.
QMap<int, QVariant> configuration(bool audio = true)
{
    using namespace Zelq::Configuration;
    return {{KTransferToMenu, true}, {KAudioCallsEnabled, audio}, {KDefaultCallTypeChoice, audio},
            {KChatEnabled, true},    {KOtherDeviceCalls, true},   {KCallRecording, false}};
}

// Takes its argument by value because remove() changes the string in place. The ampersands are the
// keyboard mnemonics of the menu texts, and comparing without them keeps the tests independent of
// which letter is underlined.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// "-" for a separator, a sub-menu as "Title:entry,entry".
QStringList describe(const QMenu* menu)
{
    QStringList out;
    for (const QAction* action : menu->actions()) {
        // The separator test comes first, so a separator reads "-" whatever text it carries. The
        // separator checks further down rely on that single form.
        QString text = action->isSeparator() ? QStringLiteral("-") : plain(action->text());
        // Goes one level deep: an entry inside the sub-menu contributes its text only, even if it
        // opened a menu of its own.
        if (const QMenu* sub = action->menu()) {
            QStringList entries;
            for (const QAction* entry : sub->actions())
                entries << plain(entry->text());
            // "Set Audio Device" with two entries becomes "Set Audio Device:Headset,Speakers". An
            // empty sub-menu would still leave the colon, so a sub-menu can be told from a plain
            // entry of the same name.
            text += QLatin1Char(':') + entries.join(QLatin1Char(','));
        }
        out << text;
    }
    return out;
}

// Searches the top level only and returns the first match. Null means no such entry, so callers
// check the result before they trigger it.
QAction* entryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (plain(action->text()) == text)
            return action;
    return nullptr;
}

// The popup-menu handler of a signed-in session whose conversations are bound to a window
// manager once the test has given them their core actions.
struct ActiveComms
{
    // The members are built in declaration order, not in the order of this list. The session
    // inside bound has to exist before the composites and the handler, which are all built from
    // it.
    explicit ActiveComms(const QMap<int, QVariant>& config = configuration(), bool media = true)
        : bound(config, false, QString(), media ? QStringList{QStringLiteral("media")} : QStringList())
        , menuActions(Providers::MenuActionProvider::create(nullptr))
        , contacts(bound.signedIn.session()->config())
        , active(bound.signedIn.session()->config(), QString())
        , handler(bound.signedIn.session(), &bound.factory, menuActions.get(), bound.signedIn.session()->config(),
                  &active, &contacts, &bound.manager, nullptr)
    {
        // The handler only announces the menu; whoever receives the signal has to keep and delete
        // it. Here the fixture takes that part, and it remembers just the latest deleteOnClose
        // flag.
        QObject::connect(&handler, &MenuHandler::openMenu, &handler,
                         [this](QMenu* menu, QPoint, bool deleteOnClose, Utils::Menu::MenuModel*) {
                             opened << menu;
                             deleting = deleteOnClose;
                         });
    }
    // Runs before the members are destroyed, so the menus go while the handler and its sources are
    // still alive. Menus a test has already deleted are null in the list, and deleting null does
    // nothing.
    ~ActiveComms() { qDeleteAll(opened); }

    // A conversation with jid, its call brought to callState (0: none, or left as made).
    CommunicationSession* conversation(const QString& jid, const QVariantMap& opts, int callState, bool park,
                                       bool webPopup)
    {
        // Gives null when the simulated conversation could not be made; the tests check for that
        // before they use the result.
        CommunicationSession* made = TestSupport::simulatedConversation(bound.signedIn.session(), jid, opts, callState);
        if (!made)
            return nullptr;
        // Both core actions are set before sessionCreated() below, so they are already in place
        // when the window manager takes the conversation over.
        TestSupport::simConversations().setConversationAction(jid, kCorePark, park, park);
        TestSupport::simConversations().setConversationAction(jid, kCoreWebPopup, webPopup, true);
        // Initialised with the first conversation only. When a test makes a second one, the
        // manager already has its session and is left as it is.
        if (!bound.manager.getSession())
            bound.manager.Initialize(bound.signedIn.session(), &bound.factory);
        // Hands the conversation to the manager directly, which is what lets actionsOf() find its
        // menu actions afterwards.
        bound.manager.sessionCreated(made, false, Mode::None);
        return made;
    }
    CommunicationsWindowMenuActions* actionsOf(CommunicationSession* session) const
    {
        return bound.manager.getMenuActions(session);
    }
    QMenu* open(bool more = false)
    {
        // Counts before and after instead of looking at the last menu, so that an opening which
        // produces nothing cannot return an older one. With 3 menus before, 4 after gives the new
        // menu, while 3 or 5 gives null. The menu must arrive during the call, as there is no
        // wait.
        const int before = opened.size();
        handler.showActiveCommsPopupMenu(more, QPoint());
        return opened.size() == before + 1 ? opened.last().data() : nullptr;
    }

    // Has to stay the first member: it owns the session, the factory and the window manager that
    // the members below are given, and it is therefore destroyed last.
    TestSupport::BoundWindowManager bound;
    std::unique_ptr<Providers::MenuActionProvider> menuActions;
    Zelq::Actions::ContactSourceComposite contacts;
    Zelq::Actions::ActiveCommsSourceComposite active;
    // Declared after the sources and the menu actions because it is given raw pointers to them.
    // Destruction runs the other way round, so it goes before they do.
    MenuHandler handler;
    // Guarded pointers, because tests close or delete menus themselves. The entries turn null but
    // stay in the list, so open() can go on counting by size.
    QList<QPointer<QMenu>> opened;
    bool deleting = false;
};

bool noSeparatorPairs(const QStringList& entries)
{
    // Starts at the second entry, so a list of none or one passes. Only neighbouring separators
    // are rejected; one at the start or the end of a menu is accepted, and some menus here do
    // begin with one.
    for (int i = 1; i < entries.size(); ++i)
        if (entries.at(i) == QLatin1String("-") && entries.at(i - 1) == QLatin1String("-"))
            return false;
    return true;
}
} // namespace

// The tests share one simulated client but build their own ActiveComms. The usual path is to
// create conversations, add them to the active source as the selection, open the menu and compare
// its description or trigger an entry. Because the client outlives a test, recorded requests are
// cleared before an entry whose request is counted.
class TestMenuHandlerActiveComms : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

private slots:
    // Created once, before the first test, since the sessions of the fixtures depend on it. It is
    // released in cleanupTestCase(), after the last fixture has gone.
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // One conversation's menu: its call entries on top, its own entries in the middle and the
    // tab entries at the bottom, by conversation, "More" button, configuration and audio.
    void oneConversationsMenu_data()
    {
        QTest::addColumn<QString>("kind"); // "call", "held" or "chat"
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("more");
        // A QVariantMap has string keys, so the numbers are written as text here and turned back
        // into integers when the test builds its configuration.
        QTest::addColumn<QVariantMap>("keys"); // keys 196 to 198, by number
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("webPopup");
        QTest::addColumn<QStringList>("top"); // before the first separator
        // Compared with as many entries as the row gives, counted from the end of the menu.
        QTest::addColumn<QStringList>("bottom");
        // A name matches either a plain entry or the title of a sub-menu, so "Transfer to" can be
        // listed without spelling out the targets below it.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        const QString park = QStringLiteral("Park Call");
        const QString transfer = QStringLiteral("Transfer to");
        const QString conference = QStringLiteral("Conference with");
        // These are compared as a list, so their order counts as well as their presence.
        const QStringList callTop = {QStringLiteral("End Call"), QStringLiteral("Hold Call"),
                                     QStringLiteral("Mute Microphone")};
        // Begins with the separator, so the comparison also proves that these entries are set
        // apart from the ones above them.
        const QStringList moreTail = {QStringLiteral("-"), QStringLiteral("More Information"), QStringLiteral("-"),
                                      QStringLiteral("Show Tab")};
        const QVariantMap allOn{{"196", true}, {"197", true}, {"198", true}};
        const QVariantMap allOff{{"196", false}, {"197", false}, {"198", false}};

        // The basic case that the rows below vary. The call is connected, so holding is offered
        // and resuming is not.
        QTest::newRow("call") << "call" << false << false << allOn << true << true << callTop << moreTail
                              << QStringList{kAudioMenu, park} << QStringList{QStringLiteral("Resume Call")};
        // Same conversation with its window shown in a tab: closing the tab takes the place of
        // showing it.
        QTest::newRow("call shown in a tab")
            << "call" << true << false << allOn << true << true << callTop
            << QStringList{QStringLiteral("-"), QStringLiteral("More Information"), QStringLiteral("-"),
                           QStringLiteral("Close Tab")}
            << QStringList{kAudioMenu} << QStringList{QStringLiteral("Show Tab")};
        // Without the web popup the separator next to "More Information" goes too. The tail
        // shrinks from four entries to two, and a separator left behind would fail the check for
        // neighbouring ones.
        QTest::newRow("call without web popup")
            << "call" << false << false << allOn << true << false << callTop
            << QStringList{QStringLiteral("-"), QStringLiteral("Show Tab")} << QStringList{kAudioMenu}
            << QStringList{QStringLiteral("More Information")};
        // On hold, "Resume Call" leads and neither ending nor holding is offered, while muting
        // stays.
        QTest::newRow("held call")
            << "held" << false << false << allOn << true << true
            << QStringList{QStringLiteral("Resume Call"), QStringLiteral("Mute Microphone")} << moreTail
            << QStringList{kAudioMenu} << QStringList{QStringLiteral("End Call"), QStringLiteral("Hold Call")};
        // There is no call behind this conversation, yet it can still be ended and the audio
        // devices are still offered. Only holding and muting drop out.
        QTest::newRow("chat") << "chat" << false << false << allOn << true << true
                              << QStringList{QStringLiteral("End Call")} << moreTail << QStringList{kAudioMenu}
                              << QStringList{QStringLiteral("Hold Call"), QStringLiteral("Mute Microphone")};
        // Park still appears here, so audio being off takes away the device sub-menu and not the
        // entries of the selection.
        QTest::newRow("no audio") << "call" << false << false << allOn << false << true << callTop << moreTail
                                  << QStringList{park} << QStringList{QStringLiteral("Set Audio Device")};
        // The empty top means that the menu starts with a separator: the call entries are left
        // out. The three actions that have a button of their own are expected to be absent too.
        QTest::newRow("more, buttons on")
            << "call" << false << true << allOn << true << true << QStringList() << moreTail << QStringList{kAudioMenu}
            << QStringList{park, transfer, conference, QStringLiteral("End Call"), QStringLiteral("Hold Call")};
        // With the three buttons off, parking, transfer and conference are back in the "More"
        // menu, as it is then the place that offers them.
        QTest::newRow("more, buttons off")
            << "call" << false << true << allOff << true << true << QStringList() << moreTail
            << QStringList{kAudioMenu, park, transfer, conference} << QStringList{QStringLiteral("End Call")};
        // Only key 198 is on, so only the park entry disappears. This shows that the keys work one
        // by one.
        QTest::newRow("more, only park button")
            << "call" << false << true << QVariantMap{{"196", false}, {"197", false}, {"198", true}} << true << true
            << QStringList() << moreTail << QStringList{transfer, conference} << QStringList{park};
        // The same three keys are on as in the "More" row, but the ordinary menu keeps the
        // entries. The buttons shorten the "More" menu alone.
        QTest::newRow("no more button, buttons on")
            << "call" << false << false << allOn << true << true << callTop << moreTail
            << QStringList{park, transfer, conference} << QStringList();
    }
    void oneConversationsMenu()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        QFETCH(bool, more);
        QFETCH(QVariantMap, keys);
        QFETCH(bool, audio);
        QFETCH(bool, webPopup);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        // The row's keys are laid over the common configuration: "196" becomes 196 and replaces or
        // adds that value.
        QMap<int, QVariant> config = configuration(audio);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            config.insert(it.key().toInt(), it.value());
        ActiveComms f(config);
        // The factory has an audio helper exactly when audio is configured. Checking it first
        // tells a wrong set-up from a wrong menu.
        QCOMPARE(f.bound.factory.getMediaAudioHelper() != nullptr, audio);
        const QVariantMap opts = kind == QLatin1String("chat")
                                     ? QVariantMap{{QStringLiteral("chat"), true}}
                                     : QVariantMap{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        // A chat passes 0 and so gets no call. A held call is connected first as well, because it
        // can be put on hold only from there in this test.
        CommunicationSession* session =
            f.conversation(kHugo, opts, kind == QLatin1String("chat") ? 0 : int(CallBasePtr::Connected), true, webPopup);
        QVERIFY(session);
        // Waits until the conversation reports the hold; a menu opened earlier could still show
        // the entries of a connected call.
        if (kind == QLatin1String("held"))
            QVERIFY(TestSupport::setCallStateAndWait(session, kHugo, CallBasePtr::OnHold));
        QVERIFY(f.actionsOf(session));
        // Has to be done before the menu opens, since the choice between showing and closing the
        // tab is read from this state.
        if (shown)
            f.actionsOf(session)->getCommsSessionUiData()->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        // The active source is the selection. The handler is told nothing else about which
        // conversation the menu is for.
        f.active.addSource(session);

        QMenu* menu = f.open(more);
        QVERIFY(menu);
        // The handler asks the receiver to delete the menu once it closes. The fixture only
        // records the request.
        QVERIFY(f.deleting);
        const QStringList entries = describe(menu);
        const QString all = entries.join(QLatin1Char('|'));
        QVERIFY2(noSeparatorPairs(entries), qPrintable(all));
        // Cuts the list at the first separator. For the plain call that is index 3, which leaves
        // the three call entries; index 0 leaves nothing and matches an empty top.
        QCOMPARE(entries.mid(0, entries.indexOf(QStringLiteral("-"))), top);
        QCOMPARE(entries.mid(entries.size() - bottom.size()), bottom);
        for (const QString& entry : present) {
            // The pattern is anchored at the start and ends in the colon, so "Transfer to" finds
            // "Transfer to:New" but not an entry that merely contains those words.
            const bool found = entries.contains(entry)
                               || !entries.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(entry) + QLatin1Char(':'))).isEmpty();
            QVERIFY2(found, qPrintable(entry + QStringLiteral(" not in ") + all));
        }
        // Both forms have to be checked here. An exact comparison alone would overlook "Set Audio
        // Device" while its sub-menu was still there, since that entry is described together with
        // its devices.
        for (const QString& entry : absent)
            QVERIFY2(!entries.contains(entry) && entries.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(entry) + QLatin1Char(':'))).isEmpty(),
                     qPrintable(entry + QStringLiteral(" in ") + all));
    }

    // Choosing an entry of the menu reaches the service; a held call's next menu offers to
    // resume it and has no End on top.
    void holdFromTheMenu()
    {
        ActiveComms f;
        CommunicationSession* session = f.conversation(
            kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected, false, false);
        QVERIFY(session);
        f.active.addSource(session);
        QMenu* menu = f.open();
        QVERIFY(menu);
        QAction* hold = entryNamed(menu, QStringLiteral("Hold Call"));
        QVERIFY(hold);
        // Setting up the conversation may have left requests behind, so the count starts from zero
        // just before the entry is chosen.
        simService()->clearRequests();
        hold->trigger();
        // Waits for the service to record the request, and expects it once.
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("call.toggleHold")).size(), 1);
    }

    // Choosing a device in the menu's audio sub-menu switches the audio handler.
    void audioSubMenuSwitchesTheDevice()
    {
        ActiveComms f;
        CommunicationSession* session = f.conversation(
            kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected, false, false);
        QVERIFY(session);
        auto* audio = f.bound.signedIn.session()->callController()->GetMediaHandlerAudio();
        // Fixed before the menu opens, so the test starts from a known device: the first entry
        // checked and the second not.
        audio->setUsingHeadset(true);
        f.active.addSource(session);
        QMenu* menu = f.open();
        QVERIFY(menu);
        QAction* device = entryNamed(menu, QStringLiteral("Set Audio Device"));
        QVERIFY(device && device->menu());
        // The same two actions are read before and after the change. The check marks of a menu
        // already open therefore have to follow the device.
        const QList<QAction*> entries = device->menu()->actions();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.at(0)->isChecked());
        QVERIFY(!entries.at(1)->isChecked());
        // The device must have changed when trigger() returns; nothing below waits for it.
        entries.at(1)->trigger();
        QVERIFY(!audio->isUsingHeadset());
        QVERIFY(!entries.at(0)->isChecked());
        QVERIFY(entries.at(1)->isChecked());
    }

    // Two conversations give only the selection's core actions; the menu closes when one goes.
    void severalConversationsCloseWithASource()
    {
        ActiveComms f;
        const QVariantMap call{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        CommunicationSession* hugo = f.conversation(kHugo, call, CallBasePtr::Connected, true, true);
        CommunicationSession* ines = f.conversation(kInes, call, CallBasePtr::Connected, true, true);
        QVERIFY(hugo && ines);
        // A second source is what turns the menu into one for several conversations. Both calls
        // would offer their own entries if selected alone.
        f.active.addSource(hugo);
        f.active.addSource(ines);
        QMenu* menu = f.open();
        QVERIFY(menu);
        const QStringList entries = describe(menu);
        for (const QString& own : {QStringLiteral("End Call"), QStringLiteral("Hold Call"), QStringLiteral("Park Call"),
                                   QStringLiteral("More Information"), QStringLiteral("Show Tab")})
            QVERIFY2(!entries.contains(own), qPrintable(own));
        // A substring search, because the sub-menu's description goes on with its devices and an
        // exact comparison would not find it.
        QVERIFY(entries.filter(QStringLiteral("Set Audio Device")).isEmpty());
        // Closing a menu only hides it by default. With this attribute closing also deletes it,
        // which the guarded pointer below can observe.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMenu> watched(menu);
        // Only one of the two ends. The other conversation is still there, so losing a single
        // source has to be enough to close the menu.
        TestSupport::simConversations().endConversation(kInes);
        // Deletion on close is deferred to the event loop, so the pointer needs a wait before it
        // turns null.
        QTRY_VERIFY(!watched);
    }

    // One conversation's menu closes when the conversation goes.
    void oneConversationsMenuClosesWithIt()
    {
        ActiveComms f;
        CommunicationSession* hugo = f.conversation(
            kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected, false, false);
        QVERIFY(hugo);
        f.active.addSource(hugo);
        QMenu* menu = f.open();
        QVERIFY(menu);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMenu> watched(menu);
        // The selection is empty after this, so the menu has nothing left to act on and must go as
        // well.
        TestSupport::simConversations().endConversation(kHugo);
        QTRY_VERIFY(!watched);
    }

    // Each opening's audio helper goes with its menu.
    void audioHelpersGoWithTheirMenus()
    {
        ActiveComms f;
        CommunicationSession* hugo = f.conversation(
            kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected, false, false);
        QVERIFY(hugo);
        f.active.addSource(hugo);
        TestSupport::LogCapture log;
        // Repeated on one handler and one selection, so that helpers staying behind would pile up
        // and be found by the searches after the loop.
        for (int i = 0; i < 20; ++i) {
            QMenu* menu = f.open();
            QVERIFY(menu);
            // Exactly one helper is found below the menu, which makes the menu its owner; deleting
            // the menu takes the helper along.
            QCOMPARE(menu->findChildren<Providers::ToggleAudioDeviceMenuHelper*>().size(), 1);
            delete menu;
        }
        // Searches the two longer-lived objects as well, since a helper parented to either would
        // survive its menu.
        QVERIFY(f.handler.findChildren<Providers::ToggleAudioDeviceMenuHelper*>().isEmpty());
        QVERIFY(f.bound.factory.findChildren<Providers::ToggleAudioDeviceMenuHelper*>().isEmpty());
        QVERIFY2(log.count(QStringLiteral("failed")) == 0, qPrintable(log.lines().join('\n')));
    }

    void buttonsFollowTheConfiguration_data()
    {
        QTest::addColumn<int>("actionId");
        QTest::addColumn<int>("key");
        QTest::newRow("transfer") << int(CommunicationsWindowMenuActions::ActionTransferCallNew)
                                  << int(Zelq::Configuration::KTransferButton);
        QTest::newRow("conference") << int(CommunicationsWindowMenuActions::ActionAddParticipantsNew)
                                    << int(Zelq::Configuration::KConferenceButton);
        QTest::newRow("park") << int(CommunicationsWindowMenuActions::ActionCallPark)
                              << int(Zelq::Configuration::KCallParkButton);
        // The key -1 marks an action that no button switches on. Such an action must be reported
        // as disabled whatever the configuration says.
        QTest::newRow("conference targets") << int(CommunicationsWindowMenuActions::ActionAddParticipants) << -1;
        QTest::newRow("transfer targets") << int(CommunicationsWindowMenuActions::ActionTransferCall) << -1;
    }
    void buttonsFollowTheConfiguration()
    {
        QFETCH(int, actionId);
        QFETCH(int, key);
        // A new fixture for both values, because the configuration is handed over when the session
        // is made.
        for (bool on : {true, false}) {
            using namespace Zelq::Configuration;
            ActiveComms f({{KTransferButton, on}, {KConferenceButton, on}, {KCallParkButton, on}}, false);
            // For the transfer row this expects true, then false. For a row with key -1 it expects
            // false both times.
            QCOMPARE(f.handler.getButtonEnabled(actionId), key >= 0 && on);
        }
    }

    // The call controls reach the conversation's own actions through the handler.
    void commsWindowActions()
    {
        ActiveComms f;
        CommunicationSession* hugo = f.conversation(
            kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected, true, false);
        QVERIFY(hugo);
        // Two of the actions have the same text, "New", so the text alone cannot show which one
        // came back. The comparison of pointers in the loop settles that.
        const QList<QPair<int, QString>> expected = {
            {int(CommunicationsWindowMenuActions::ActionTransferCallNew), QStringLiteral("New")},
            {int(CommunicationsWindowMenuActions::ActionAddParticipantsNew), QStringLiteral("New")},
            {int(CommunicationsWindowMenuActions::ActionCallPark), QStringLiteral("Park Call")}};
        for (const auto& one : expected) {
            QAction* action = f.handler.getCommsWindowAction(hugo, one.first);
            QVERIFY(action);
            QCOMPARE(plain(action->text()), one.second);
            QCOMPARE(action, f.actionsOf(hugo)->getAction(Type(one.first)));
        }
        // A null conversation is accepted and gives no action.
        QVERIFY(!f.handler.getCommsWindowAction(nullptr, int(CommunicationsWindowMenuActions::ActionCallPark)));
    }

    // An executive's call: its transfer menu lists the executives (the one it came from
    // first) and the new target, and leaves the handler's
    // provider as it was.
    void executiveTransferMenu()
    {
        ActiveComms f;
        // Done by hand because this test does not use conversation(). It comes before the incoming
        // call, so the manager is already listening when that conversation appears.
        f.bound.manager.Initialize(f.bound.signedIn.session(), &f.bound.factory);
        Zelq::MediaEngine::CallControllerBase* calls = f.bound.signedIn.session()->callController();
        // The diversion names the executive the call was first meant for, and that person is
        // expected at the head of the menu.
        const QString id = TestSupport::simCalls().incomingCall(
            kHugo, {{QStringLiteral("executive"), true}, {QStringLiteral("diversion"), QStringLiteral("sip:") + kSven},
                    {QStringLiteral("callKind"), int(CallBasePtr::KindExecutive)}});
        // The call reaches the client through the event loop, so it has to be waited for before
        // its conversation can be looked up.
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        CommunicationSession* conv = f.bound.controller()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(conv);
        QVERIFY(TestSupport::setCallStateAndWait(conv, id, CallBasePtr::Connected));
        // Here the manager picks the conversation up by itself, and the transfer menu cannot open
        // before its actions exist.
        QTRY_VERIFY(f.bound.manager.getMenuActions(conv));

        // Looks at direct children only, so that a provider further down in the object tree is not
        // taken for the handler's own.
        auto* provider = f.handler.findChild<Zelq::Actions::Provider*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(provider);
        // Gives the provider a known source beforehand; the comparison after the menu has opened
        // would otherwise prove little.
        provider->setActionSource(&f.contacts);
        QSignalSpy about(&f.handler, &MenuHandler::aboutToOpenMenu);
        f.handler.showExecutiveCallTransferMenu(conv);
        QCOMPARE(about.count(), 1);
        QCOMPARE(f.opened.size(), 1);
        QVERIFY(f.opened.first());
        // The diverting executive stands alone above the first separator, then come the other
        // executives, then the entry for a new target.
        QCOMPARE(describe(f.opened.first()),
                 (QStringList{kSvenName, QStringLiteral("-"), kElsaName, QStringLiteral("-"), QStringLiteral("New")}));
        QCOMPARE(provider->getActionSource(), static_cast<Zelq::Actions::Source*>(&f.contacts));

        // Without the conversation's actions nothing opens.
        f.handler.showExecutiveCallTransferMenu(nullptr);
        // Both counts are still those of the first call, so neither the announcement nor a menu
        // came from the null conversation.
        QCOMPARE(about.count(), 1);
        QCOMPARE(f.opened.size(), 1);
    }
};

// Menus are widgets and need the application object that this macro creates. The moc output is
// included below it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMenuHandlerActiveComms)
#include "tst_menu_handler_active_comms.moc"
