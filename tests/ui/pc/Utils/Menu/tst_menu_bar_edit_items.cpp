/*
 * Checks the menu entries for contacts, profiles and cards by building small menu bars, triggering
 * entries and watching signals, log text, visibility and simulated service requests. MainBar puts
 * a bar over a menu handler, ConversationBar over a conversation with a contact card, and both
 * create their actions in the constructor so that item() can look them up afterwards. Functions
 * ending in _data fill the rows that the function of the same stem fetches. Changes that arrive
 * through the event loop are polled with the QTRY macros, while immediate ones are compared
 * directly. The last test drives a real main window through its displayed menus.
 */
#include <main_window_fixture.h>

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_card_data.h"
#include "Utils/menu_handler.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <menu_bar_view.h>
#include <one_menu_layout.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <sim_part.h>

namespace MB = Utils::MenuBar;
using Utils::Menu::MenuItem;
using Modes = Zelq::Utils::ContactCardModes;

namespace {

// The name has to match the text the menu shows for this address, because fromTheWindowBar uses it
// as a step in its menu path.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kPeerName = QStringLiteral("Ines Lindqvale");
const QString kListed = QStringLiteral("dora.quill@kestrov.invalid");
const QString kListedName = QStringLiteral("Dora Quill");
// No contact of the user's yet.
const QString kStranger = QStringLiteral("newcomer@kestrov.invalid");

// Import needs a directory to ask, so importVotes passes "manual" for the directory setting. The
// other tests leave it at the null string.
QMap<int, QVariant> editConfiguration(const QString& directorySync = QString())
{
    using namespace Zelq::Configuration;
    return {{KChatEnabled, true}, {KContactListActions, true}, {KDirectorySync, directorySync},
            {KPresenceEnabled, false}};
}

// A bar of the given items under Contacts, made by parent's window kind.
Utils::MenuBarLayout layoutOf(unsigned ctx, const QList<int>& ids)
{
    // The context number decides which kind of window the bar is built for, while the menu id
    // stays the same for both kinds of bar.
    return TestSupport::oneMenuLayout(ctx, int(MB::MenuId::EContacts), ids);
}

// Serves as the items to build, the items to loop over and, through its size of 3, the number of
// log messages expected in contactItemsInertInAConversation.
const QList<int> kNewIds{MB::ActionId::ENewChat, MB::ActionId::ENewContact, MB::ActionId::ENewGroup};

using Relay = void (Utils::MenuHandler::*)();

} // namespace

// Lets a pointer to a signal travel through a QVariant, which addColumn and QFETCH need. The macro
// specialises a Qt template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Relay)

// The emoji, contact and profile entries: what each reaches and when it shows.
class TestMenuBarEditItems : public QObject
{
    Q_OBJECT

    // The main window's contact entries over a popup-menu handler of their own.
    struct MainBar
    {
        // The order of these members matters: handler's initialiser calls into fixture and takes
        // the address of owner, so both must be declared above it. Destruction runs the other way,
        // handler first and fixture last.
        TestSupport::ConversationFixture fixture{editConfiguration()};
        QObject owner;
        Utils::MenuHandler handler{fixture.session(), fixture.factory(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr, &owner};
        Utils::MenuBarHandler* bar = nullptr;

        // Actions are created here so that a test can call item() on a finished MainBar at once.
        explicit MainBar(const QList<int>& ids)
        {
            bar = new Utils::MenuBarHandler(layoutOf(MB::WindowContext::EMainWindow, ids), &handler, &owner);
            bar->createActions();
        }
        MenuItem* item(int id) const { return bar->getMenuItem(MB::ActionId::Value(id)); }
    };

    // A conversation and a bar of its own with the given items.
    struct ConversationBar
    {
        TestSupport::ConversationFixture fixture;
        Utils::CommunicationSessionUiData* uiData = nullptr;
        Utils::MenuBarHandler* bar = nullptr;

        // prepare runs on the fresh session, before the conversation comes.
        ConversationBar(const QString& jid, const QList<int>& ids, const QMap<int, QVariant>& config = editConfiguration(),
                        const std::function<void()>& prepare = {})
            : fixture(config)
        {
            if (prepare)
                prepare();
            uiData = fixture.simulated(jid, {{"chat", true}, {"contact", jid}});
            if (!uiData)
                return;
            // No menu handler is passed here, unlike in MainBar. The contact entries have nothing
            // to reach as a result, while the card entries work through uiData.
            bar = new Utils::MenuBarHandler(layoutOf(MB::WindowContext::ECommsWindow, ids), fixture.session(), nullptr,
                                            fixture.factory(), nullptr, nullptr, nullptr, nullptr, uiData);
            bar->createActions();
        }
        MenuItem* item(int id) const { return bar->getMenuItem(MB::ActionId::Value(id)); }
        // Dereferences uiData without a check, so call it only once bar is known to be set. The
        // result is null if the data object is of another type.
        Utils::ContactCardData* card() const
        {
            return qobject_cast<Utils::ContactCardData*>(uiData->getContactCardData());
        }
    };

private slots:
    // The contact entries reach the popup-menu handler's relays; Delete Contacts only on a
    // later turn of the event loop.
    void relays_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<Relay>("relay");
        QTest::addColumn<bool>("queued");
        // The queued column is true in this row alone. It makes relays() expect no signal straight
        // after the trigger.
        QTest::newRow("delete contacts") << int(MB::ActionId::EDeleteContacts)
                                         << Relay(&Utils::MenuHandler::removeContactsTriggered) << true;
        QTest::newRow("change photo") << int(MB::ActionId::EChangeProfilePhoto)
                                      << Relay(&Utils::MenuHandler::changeAvatarTriggered) << false;
        QTest::newRow("clear photo") << int(MB::ActionId::EClearProfilePhoto)
                                     << Relay(&Utils::MenuHandler::clearAvatarTriggered) << false;
        QTest::newRow("new chat") << int(MB::ActionId::ENewChat) << Relay(&Utils::MenuHandler::newChatTriggered)
                                  << false;
        QTest::newRow("new space") << int(MB::ActionId::ENewSpace) << Relay(&Utils::MenuHandler::newSpaceTriggered)
                                   << false;
        QTest::newRow("new contact") << int(MB::ActionId::ENewContact)
                                     << Relay(&Utils::MenuHandler::newContactTriggered) << false;
        QTest::newRow("new group") << int(MB::ActionId::ENewGroup) << Relay(&Utils::MenuHandler::addGroupTriggered)
                                   << false;
    }
    void relays()
    {
        QFETCH(int, id);
        QFETCH(Relay, relay);
        QFETCH(bool, queued);
        MainBar main({id});
        QVERIFY(main.item(id));
        // The spy must exist before the trigger, or a relay that fires directly would be missed.
        QSignalSpy relayed(&main.handler, relay);
        main.item(id)->trigger();
        // For Delete Contacts the count is 0 here, then wait() runs the event loop until the
        // signal comes and the count is 1. The other rows are already at 1. The closing comparison
        // also catches an entry that relays twice.
        QCOMPARE(relayed.count(), queued ? 0 : 1);
        if (queued)
            QVERIFY(relayed.wait());
        QCOMPARE(relayed.count(), 1);
    }

    // New Chat, New Contact and New Group are enabled only while the chat service is
    // connected.
    void newItemsFollowTheChatService_data()
    {
        QTest::addColumn<int>("xmppState");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("connected") << int(Zelq::Sessions::SubSession::Connected) << true;
        QTest::newRow("reconnecting") << int(Zelq::Sessions::SubSession::Reconnecting) << false;
        QTest::newRow("gone") << int(Zelq::Sessions::SubSession::None) << false;
    }
    void newItemsFollowTheChatService()
    {
        QFETCH(int, xmppState);
        QFETCH(bool, enabled);
        MainBar main(kNewIds);
        // Confirms the starting state, so that a disabled item further down can be put down to the
        // state change.
        for (int id : kNewIds)
            QVERIFY(main.item(id)->isEnabled());
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::XMPP, xmppState);
        // Polled because the new state may take some turns of the event loop to reach the items.
        // In the connected row the expected value already holds, so the first look passes.
        for (int id : kNewIds)
            QTRY_COMPARE(main.item(id)->isEnabled(), enabled);
    }

    // Outside the main window the contact entries have no handler: they stay inert and
    // keep no vote of the chat service.
    void contactItemsInertInAConversation()
    {
        // Must be created before the bar, since the messages checked below are logged while the
        // bar is being built.
        TestSupport::LogCapture log;
        QList<int> ids = kNewIds;
        ids << MB::ActionId::EDeleteContacts;
        ConversationBar conversation(kPeer, ids);
        QVERIFY(conversation.bar);
        // Four items are built but three messages of this form are expected, one for each id in
        // kNewIds. The other message has a bracket after m_MenuHandler, so this search does not
        // count it; the next line looks for it separately.
        QCOMPARE(log.count(QStringLiteral("m_MenuHandler failed. break with failed assertion"), 4), kNewIds.size());
        QVERIFY(log.indexOf(QStringLiteral("(m_MenuHandler) failed. Signal receiver must not be NULL"), 0, 4) >= 0);
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::XMPP,
                                                     Zelq::Sessions::SubSession::None);
        // The items should stay as they are, and a polling check would pass at its first look.
        // Pending events are run first so that a wrong reaction has a chance to show.
        QCoreApplication::processEvents();
        for (int id : kNewIds)
            QVERIFY(conversation.item(id)->isEnabled());
    }

    // Save and Cancel show only while the card is edited.
    void cardModeVotes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editing");
        // Each row sets one mode on a new conversation. Edit is the one mode expected to show Save
        // and Cancel.
        QTest::newRow("none") << int(Modes::None) << false;
        QTest::newRow("view") << int(Modes::ViewMode) << false;
        QTest::newRow("add") << int(Modes::AddMode) << false;
        QTest::newRow("edit") << int(Modes::EditMode) << true;
        QTest::newRow("read-only") << int(Modes::ReadOnlyMode) << false;
    }
    void cardModeVotes()
    {
        QFETCH(int, mode);
        QFETCH(bool, editing);
        ConversationBar conversation(kPeer, {MB::ActionId::ESaveProfile, MB::ActionId::ECancelEdit,
                                             MB::ActionId::EImportProfile});
        QVERIFY(conversation.bar);
        QVERIFY(conversation.card());
        // The pane is opened on the card before the mode is set, so that the mode is the one thing
        // that differs between rows.
        conversation.uiData->setInfoPaneView(Utils::CommsUIDefs::VCard, false);
        conversation.card()->setMode(mode);
        // Compared without polling, so setMode() has to update the items before it returns.
        QCOMPARE(conversation.item(MB::ActionId::ESaveProfile)->isVisible(), editing);
        QCOMPARE(conversation.item(MB::ActionId::ECancelEdit)->isVisible(), editing);
        // Nothing to import from the directory here.
        QVERIFY(!conversation.item(MB::ActionId::EImportProfile)->isVisible());
    }

    // Import shows in view mode while the directory has the contact and the info pane is
    // open.
    void importVotes()
    {
        // Declared before the conversation so that it is destroyed after it, which keeps the
        // contact listed for as long as the conversation exists.
        std::unique_ptr<TestSupport::SimContactGuard> listed;
        // The contact and the directory's answer are set up in the prepare step: after the fixture
        // has started the session, but before the conversation is created and its card can look
        // for them.
        ConversationBar conversation(kListed, {MB::ActionId::EImportProfile}, editConfiguration("manual"), [&listed]() {
            listed = std::make_unique<TestSupport::SimContactGuard>(kListed, kListedName);
            TestSupport::simSearch().setSyncResult(kListed, {{"5", "Dora"}, {"15", "Director"}}, false);
        });
        QVERIFY(conversation.bar);
        MenuItem* import = conversation.item(MB::ActionId::EImportProfile);
        conversation.uiData->setInfoPaneView(Utils::CommsUIDefs::VCard, false);
        conversation.card()->setMode(int(Modes::ViewMode));
        // The directory's answer arrives later, so this is polled. Once it holds, the visibility
        // checks below need no waiting.
        QTRY_VERIFY(conversation.card()->isImportFromDirectoryPossible());
        QVERIFY(import->isVisible());
        // From here one condition changes at a time. View mode with the card open shows Import,
        // closing the pane hides it, reopening shows it again, and edit mode hides it although the
        // pane is still open.
        conversation.uiData->setInfoPaneView(Utils::CommsUIDefs::None, false);
        QVERIFY(!import->isVisible());
        conversation.uiData->setInfoPaneView(Utils::CommsUIDefs::VCard, false);
        QVERIFY(import->isVisible());
        conversation.card()->setMode(int(Modes::EditMode));
        QVERIFY(!import->isVisible());
    }

    // The card entries reach the conversation's card; Add Contact saves, then adds, on one
    // trigger.
    void cardTriggers()
    {
        ConversationBar conversation(kStranger, {MB::ActionId::ESaveProfile, MB::ActionId::ECancelEdit,
                                                 MB::ActionId::EAddContact});
        QVERIFY(conversation.bar);
        Utils::ContactCardData* card = conversation.card();
        QSignalSpy saved(card, &Utils::ContactCardData::saveDetails);
        QSignalSpy cancelled(card, &Utils::ContactCardData::cancelEdit);
        conversation.item(MB::ActionId::ESaveProfile)->trigger();
        QCOMPARE(saved.count(), 1);
        conversation.item(MB::ActionId::ECancelEdit)->trigger();
        QCOMPARE(cancelled.count(), 1);

        // Both recorders write to one list, so the list keeps the order across two different
        // sources. They are connected after the Save trigger above, which therefore leaves no
        // entry here.
        QStringList order;
        connect(card, &Utils::ContactCardData::saveDetails, this, [&order]() { order << "save"; });
        // Counted before the trigger, so that the last check measures the requests this trigger
        // adds, whatever was sent earlier.
        const int adds = TestSupport::requestsNamed("contacts.add").size();
        connect(TestSupport::simService(), &Zelq::Simulation::Service::requestSeen, this,
                [&order](const QString& what) {
                    // The signal reports other requests too, and those would spoil the exact
                    // comparison of the list.
                    if (what == QLatin1String("contacts.add"))
                        order << "add";
                });
        conversation.item(MB::ActionId::EAddContact)->trigger();
        // The extra parentheses keep the macro from splitting the list at its comma.
        QTRY_COMPARE(order, (QStringList{"save", "add"}));
        QCOMPARE(TestSupport::requestsNamed("contacts.add").size(), adds + 1);
    }

    // Outside a conversation the card entries are silent and inert.
    void cardItemsSilentWithoutACard()
    {
        TestSupport::LogCapture log;
        MainBar main({MB::ActionId::ESaveProfile, MB::ActionId::EAddContact});
        // Makes sure the item was really built; otherwise a log without failures would prove
        // nothing.
        QVERIFY(main.item(MB::ActionId::EAddContact));
        // The search starts at the message for the bar's construction, so failures logged earlier
        // during setup do not count. A result of -1 means none followed.
        QCOMPARE(log.indexOf(QStringLiteral("failed"), log.indexOf("Construct MenuBarHandler"), 4), -1);
        // With no card to hide it, Save stays visible. In a conversation whose card is in mode
        // None it is hidden, as cardModeVotes checks.
        QVERIFY(main.item(MB::ActionId::ESaveProfile)->isVisible());
    }

    // On the main window's bar: Contacts > New Contact asks the window's views for a new
    // contact, Window > My Profile shows the user's own card, and a conversation's Profile
    // sub-menu saves the card being edited.
    void fromTheWindowBar()
    {
        TestSupport::MainWindowFixture fixture(editConfiguration());
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // Tall enough for a conversation's whole menu.
        window->resize(window->width(), 900);
        window->show();
        // The bar is opened and clicked like a user would, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::MenuBarView bar(window);

        QSignalSpy newContact(window->getMenuHandler(), &Utils::MenuHandler::newContactTriggered);
        // On failure the message lists the texts the bar is showing, joined by "|", which tells
        // how far the path got.
        QVERIFY2(bar.open({"Contacts"}), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(bar.click("New Contact"), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(newContact.count(), 1);

        QVERIFY2(bar.choose({"Window"}, "My Profile"), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(TestSupport::requestsNamed("comms.showContactCard").size(), 1);
        // The user's own contact is number 0.
        QCOMPARE(TestSupport::requestsNamed("comms.showContactCard").first().value("contact").toInt(), 0);

        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{"chat", true}}).isEmpty());
        Zelq::Controllers::CommunicationSession* session = nullptr;
        // Creating the conversation returns no session object, so the session is found by its
        // address among those the controller holds.
        for (Zelq::Controllers::CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == kPeer)
                session = made;
        QVERIFY(session);
        // The window's data for the session may appear some time after the session itself, and the
        // card can't be fetched before then.
        QTRY_VERIFY(fixture.comms()->getUiData(session));
        auto* card = qobject_cast<Utils::ContactCardData*>(fixture.comms()->getUiData(session)->getContactCardData());
        QVERIFY(card);
        const QStringList profile{"Communications", kPeerName, "Profile"};
        QVERIFY2(bar.open(profile), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(!bar.isShown("Save Profile"), qPrintable(bar.shownTexts().join('|')));
        // The menu is closed before the mode changes and opened again afterwards, so the second
        // look covers a menu opened while the card is being edited.
        QVERIFY(bar.close());
        card->setMode(int(Modes::EditMode));
        QSignalSpy saved(card, &Utils::ContactCardData::saveDetails);
        QVERIFY2(bar.open(profile), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(bar.click("Save Profile"), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(saved.count(), 1);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its generated moc code included after
// the definition, which is why the include below comes last.
KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarEditItems)
#include "tst_menu_bar_edit_items.moc"
