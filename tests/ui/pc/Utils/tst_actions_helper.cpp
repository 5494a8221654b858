/*
 * Checks the texts and menus that ActionsHelper makes out of a Provider. A test gives the provider
 * a list of accepted action ids and an action source, such as a contact, a selection, a
 * conversation or a group, then has the helper turn it into a string or a QMenu and compares the
 * result entry by entry. Conversations come from a simulated incoming call that connectedCall()
 * accepts. One sandbox and one client serve the whole run, while the sign-in is renewed for each
 * test function and data row, so pointers taken from session() are good only inside the test that
 * took them.
 */
#include "Utils/actions_helper.h"

#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::ActionsHelper;
using Zelq::Actions::Action;
using Zelq::Actions::Provider;
using Zelq::Contacts::IContact;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {
// The simulated calls come from this address, and contactInActiveCall() looks the same address up
// in the contact list, so the two must stay equal.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

// Entries of a menu: texts, "-" for separators.
QStringList entries(QMenu* menu)
{
    // Menu order is kept, so a comparison checks positions as well as texts, and a missing or
    // doubled separator makes it fail.
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Lets data rows name actions by plain number. The order of the numbers is kept, because the menus
// under test depend on it.
QList<Action::Id> ids(const QList<int>& numbers)
{
    QList<Action::Id> result;
    for (int n : numbers)
        result << Action::Id(n);
    return result;
}
} // namespace

class TestActionsHelper : public QObject
{
    Q_OBJECT

private:
    // Declared in the order they are built: sandbox, client, sign-in. Members are destroyed in
    // reverse, which is also the order the cleanup functions keep.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Usable only between init() and cleanup(), since m_SignedIn is null outside them.
    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }

    // A connected call from the peer, with or without video, and its conversation.
    CommunicationSession* connectedCall(bool video)
    {
        // Returns null when either wait below times out, so callers verify the result before they
        // use it.
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        TestSupport::simCalls().incomingCall(kPeer, {{QStringLiteral("video"), video}});
        // The wait keeps the event loop running until the controller reports the call. The time
        // limit is qWaitFor's default.
        if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
            return nullptr;
        // The pointer is fetched before accept(), because the lookup covers unanswered calls only.
        // The second wait and getSession() then work on this same pointer.
        CallBasePtr* call = calls->getUnansweredIncomingCall();
        call->accept();
        if (!QTest::qWaitFor([call] { return call->getCallState() == CallBasePtr::Connected; }))
            return nullptr;
        return session()->commsSessionController()->getSession(call);
    }

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        // Reverse of initTestCase(): the client goes while its sandbox still exists.
        m_Client.reset();
        m_Sandbox.reset();
    }
    // Qt Test calls this before each data row too. The tests neither hang up their calls nor undo
    // changes to the contact list, so every row starts from a new SignedIn.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void plainTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // Only ids with a text are listed. For the others, such as 0, 11, 14 and 37, QMap::value()
        // gives an empty string, and that is what their rows expect. Ids 3, 35 and 36 share the
        // text "Chat".
        const QMap<int, QString> texts{
            {1, "Answer Call"}, {2, "Answer Call from Other Device"}, {3, "Chat"}, {4, "Audio Call"},
            {5, "Video Call"}, {6, "Call from Other Device"}, {7, "Start Sharing"}, {8, "Join Room"},
            {9, "Invite to Room"}, {10, "Join Hangout"}, {12, "Email"}, {13, "View Vesto"},
            {15, "Copy Phone Number"}, {16, "Set as Favorite"}, {17, "Remove from Favorites"},
            {18, "View Profile"}, {19, "Edit Profile"}, {20, "Add to Contacts"}, {21, "Subscribe"},
            {22, "Unsubscribe"}, {23, "Open Web Address"}, {24, "Delete Contact"},
            {31, "End All Calls"}, {32, "End All Chats"}, {33, "Conference"}, {34, "Transfer"},
            {35, "Chat"}, {36, "Chat"}};
        // Runs past the last listed id, 36, so that ids without a text are checked as well: 43
        // rows in all.
        for (int id = 0; id <= 42; ++id)
            QTest::addRow("id %d", id) << id << texts.value(id);
    }
    // No provider: nothing is in progress.
    void plainTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        // Ids 4 and 5 give "Audio Call" and "Video Call" here; conversationTexts() shows how a
        // running call changes them.
        QCOMPARE(ActionsHelper::getActionText(Action::Id(id), nullptr, false), text);
    }

    void conversationTexts_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QStringList>("texts"); // ids 4, 5, 6, 7
        QTest::newRow("video call") << true << false << false
                                    << QStringList{"End Call", "Stop Video", "Call from Other Device", "Start Sharing"};
        // With outgoing video blocked, id 5 goes back to the plain "Video Call" although the call
        // was connected with video. Id 4 still ends the call.
        QTest::newRow("video blocked") << true << false << true
                                       << QStringList{"End Call", "Video Call", "Call from Other Device", "Start Sharing"};
        QTest::newRow("audio call") << false << false << false
                                    << QStringList{"End Call", "Start Video", "Call from Other Device", "Start Sharing"};
        // The forced flag makes no difference during an ordinary call. It matters for a meeting
        // room, see the end of executiveAndMeetingRoomTexts().
        QTest::newRow("audio call, forced") << false << true << false
                                            << QStringList{"End Call", "Start Video", "Call from Other Device", "Start Sharing"};
    }
    void conversationTexts()
    {
        QFETCH(bool, video);
        QFETCH(bool, forced);
        QFETCH(bool, blocked);
        QFETCH(QStringList, texts);
        CommunicationSession* conversation = connectedCall(video);
        QVERIFY(conversation);
        // Set before any text is asked for, as the text of id 5 depends on it.
        conversation->getCall()->setOutgoingVideoBlocked(blocked);
        Provider provider;
        provider.setActionSource(conversation);
        QStringList seen;
        // Same order as the list in the texts column.
        for (int id : {4, 5, 6, 7})
            seen << ActionsHelper::getActionText(Action::Id(id), &provider, forced);
        QCOMPARE(seen, texts);
    }

    void executiveAndMeetingRoomTexts()
    {
        CommunicationSession* conversation = connectedCall(true);
        QVERIFY(conversation);
        // The call is connected with video, so without this flag the two texts below would be "End
        // Call" and "Stop Video", as in the first row of conversationTexts().
        conversation->getCall()->setExecutiveCall(true);
        Provider provider;
        provider.setActionSource(conversation);
        // An executive call is not the user's own: no "End Call" or "Stop Video".
        QCOMPARE(ActionsHelper::getActionText(Action::AudioCall, &provider, false), QStringLiteral("Audio Call"));
        QCOMPARE(ActionsHelper::getActionText(Action::VideoCall, &provider, false), QStringLiteral("Video Call"));

        // A conversation made by hand, with no call accepted for it. The texts below follow from
        // the two flags.
        CommunicationSession room;
        room.setMyRoomSession(true);
        room.setOndrelSession(true);
        provider.setActionSource(&room);
        QCOMPARE(ActionsHelper::getActionText(Action::AudioCall, &provider, false),
                 QStringLiteral("Connect with Audio"));
        QCOMPARE(ActionsHelper::getActionText(Action::VideoCall, &provider, false),
                 QStringLiteral("Connect with Video"));
        // Forcing gives the plain text in place of "Connect with Audio" for the same source.
        QCOMPARE(ActionsHelper::getActionText(Action::AudioCall, &provider, true), QStringLiteral("Audio Call"));
    }

    void subActionTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("text");
        // The type is also the key of the contact property that holds the number: type 20 reads
        // property 20, "+1 555 0120", and puts "Work: " before it.
        QTest::newRow("work") << 20 << false << "Work: +1 555 0120";
        // Marking adds the ampersand that Qt menus turn into a keyboard mnemonic. It need not be
        // the first letter: the pager row expects "Pa&ger".
        QTest::newRow("work, marked") << 20 << true << "&Work: +1 555 0120";
        QTest::newRow("mobile") << 21 << false << "Mobile: +1 555 0121";
        QTest::newRow("personal") << 22 << true << "&Personal: +1 555 0122";
        QTest::newRow("extension") << 23 << false << "Extension: 123";
        QTest::newRow("pager, marked") << 24 << true << "Pa&ger: 124";
        QTest::newRow("conference") << 49 << false << "Conference: 149";
        // Type 34 has no label and the contact has no number under it, so the text is an empty
        // label followed by the contact's address.
        QTest::newRow("another type") << 34 << false << ": bo@kestrov.invalid";
    }
    void subActionTexts()
    {
        QFETCH(int, type);
        QFETCH(bool, mark);
        QFETCH(QString, text);
        IContact contact;
        contact.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("bo@kestrov.invalid"));
        // Every type in the rows except 34 gets a value, which leaves the address as the fallback
        // for that one.
        for (const auto& value : QList<QPair<int, QString>>{{20, "+1 555 0120"}, {21, "+1 555 0121"},
                                                             {22, "+1 555 0122"}, {23, "123"},
                                                             {24, "124"}, {49, "149"}})
            contact.setProperty(Zelq::Contacts::Properties::Key(value.first), value.second);
        QCOMPARE(ActionsHelper::getSubActionText(Zelq::Actions::ActionData(4, type), &contact, mark), text);
        // Without a contact only the label is left. The expected text is cut from the row's own:
        // "Pa&ger: 124" becomes "Pager" up to the colon, without the mark, and then "Pager: ". For
        // type 34 it is just ": ".
        QCOMPARE(ActionsHelper::getSubActionText(Zelq::Actions::ActionData(4, type), nullptr, false),
                 text.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('&')) + QStringLiteral(": "));
    }

    void numberSubMenu()
    {
        IContact contact;
        contact.setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("bo@kestrov.invalid"));
        // Three numbers, so that a call action has something to choose between and gets a sub
        // menu.
        contact.setProperty(Zelq::Contacts::Properties::WorkPhone, QStringLiteral("+1 555 0100"));
        contact.setProperty(Zelq::Contacts::Properties::MobilePhone, QStringLiteral("+1 555 0101"));
        contact.setProperty(Zelq::Contacts::Properties::Extension, QStringLiteral("100"));
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        selection.addSource(&contact);
        Provider provider;
        // Watches the provider as an item model for the rest of the test and reports broken model
        // rules as test failures.
        QAbstractItemModelTester tester(&provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        provider.setAcceptedActions(ids({4, 3}), false);
        provider.setActionSource(&selection);
        QCOMPARE(provider.rowCount(), 2);

        ActionsHelper helper(session()->contactsManager(), session()->commsSessionController(), nullptr);
        std::unique_ptr<QMenu> menu(helper.createMenu(&provider, ActionsHelper::KContact));
        // The entries come in the order of the accepted ids, 4 before 3, not in numeric order.
        QCOMPARE(entries(menu.get()), (QStringList{"Audio Call", "Chat"}));
        QMenu* numbers = menu->actions().first()->menu();
        QVERIFY(numbers);
        QCOMPARE(entries(numbers), (QStringList{"Work: +1 555 0100", "Mobile: +1 555 0101", "Extension: 100"}));
        // Each sub menu entry carries its index in the dynamic property SUBMENU_ACTION, counted
        // from 0 in the order shown.
        QList<int> positions;
        for (QAction* entry : numbers->actions())
            positions << entry->property("SUBMENU_ACTION").toInt();
        QCOMPARE(positions, (QList<int>{0, 1, 2}));
        // "Chat" needs no number and so has no sub menu.
        QVERIFY(!menu->actions().at(1)->menu());

        // Choosing a number runs the call with that number's type.
        simService()->clearRequests();
        // Entry 1 is the mobile number, hence type 21 in the request, the type that
        // subActionTexts() labels "Mobile".
        numbers->actions().at(1)->trigger();
        const QVariantList requests = simService()->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toMap().value("args").toMap().value("propertyType").toInt(), 21);
    }

    void contactInActiveCall()
    {
        QVERIFY(connectedCall(false));
        // The contact has to be the list's own object for the address that is now in a call, not a
        // copy made by the test.
        IContact* peer = session()->contactsManager()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        selection.addSource(peer);
        Provider provider;
        provider.setAcceptedActions(ids({3, 4, 5, 6}), false);
        provider.setActionSource(&selection);
        ActionsHelper helper(session()->contactsManager(), session()->commsSessionController(), nullptr);
        std::unique_ptr<QMenu> menu(helper.createMenu(&provider, ActionsHelper::KContact));
        // Ids 4, 5 and 6 are accepted by the provider, yet the menu for a selection drops them
        // while the peer is in a call.
        QCOMPARE(entries(menu.get()), QStringList{"Chat"});

        // The provider on the contact itself keeps the calls but without numbers.
        provider.setActionSource(peer);
        std::unique_ptr<QMenu> direct(helper.createMenu(&provider, ActionsHelper::KContact));
        QCOMPARE(entries(direct.get()), (QStringList{"Chat", "Audio Call", "Video Call", "Call from Other Device"}));
        // A sub menu on any entry would mean that numbers are still offered.
        for (QAction* action : direct->actions())
            QVERIFY2(!action->menu(), qPrintable(action->text()));
    }

    void conversationMenu_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("videoText");
        QTest::newRow("video call") << true << "Stop Video";
        QTest::newRow("audio call") << false << "Start Video";
    }
    // Kind 16: the running call's audio action is left out; "Join Room" opens the second group.
    void conversationMenu()
    {
        QFETCH(bool, video);
        QFETCH(QString, videoText);
        CommunicationSession* conversation = connectedCall(video);
        QVERIFY(conversation);
        Zelq::Actions::ActiveCommsSourceComposite selection(nullptr, QString());
        selection.addSource(conversation);
        Provider provider;
        // Id 4 is accepted on purpose, to show that the menu leaves it out; it would read "End
        // Call" here.
        provider.setAcceptedActions(ids({4, 5, 8, 9}), false);
        provider.setActionSource(&selection);
        ActionsHelper helper(session()->contactsManager(), session()->commsSessionController(), nullptr);
        // Starts at a value that is no position, so a helper that never writes it is noticed.
        int groupPosition = -1;
        std::unique_ptr<QMenu> menu(
            helper.createPopupMenu(&provider, nullptr, ActionsHelper::KConversation, false, &groupPosition));
        // The second group is closed by a separator of its own, although nothing follows it.
        QCOMPARE(entries(menu.get()), (QStringList{videoText, "-", "Join Room", "Invite to Room", "-"}));
        // Index of the separator in front of "Join Room": the video entry is 0, the separator 1.
        QCOMPARE(groupPosition, 1);
    }

    void busyLampMenu_data()
    {
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("entries");
        // A separator follows the answer entries when another entry comes after them. In the
        // "answer last" row nothing does, so there is none.
        QTest::newRow("both answers") << QList<int>{1, 2, 3} << 8
                                      << QStringList{"Answer Call", "Answer Call from Other Device", "-", "Chat"};
        QTest::newRow("answer only") << QList<int>{1, 3} << 8 << QStringList{"Answer Call", "-", "Chat"};
        QTest::newRow("answer last") << QList<int>{3, 1} << 8 << QStringList{"Chat", "Answer Call"};
        // Kind 2 filters out ids 1 and 2 even though the provider accepts them, and the separator
        // goes with them.
        QTest::newRow("other kinds drop answers") << QList<int>{1, 2, 3} << 2 << QStringList{"Chat"};
        // Kind 32 leaves out ids 16 and 24, "Set as Favorite" and "Delete Contact".
        QTest::newRow("communication only") << QList<int>{3, 16, 24} << 32 << QStringList{"Chat"};
        // Ids 15 and 18 form a second group behind a separator, and id 21, "Subscribe", is
        // dropped. The next row shows kind 2 dropping id 15 instead.
        QTest::newRow("history keeps copy and profile")
            << QList<int>{3, 15, 18, 21} << 4 << QStringList{"Chat", "-", "Copy Phone Number", "View Profile"};
        QTest::newRow("copy only in history") << QList<int>{3, 15, 16} << 2 << QStringList{"Chat", "-", "Set as Favorite"};
    }
    void busyLampMenu()
    {
        QFETCH(QList<int>, actions);
        QFETCH(int, kind);
        QFETCH(QStringList, entries);
        IContact contact;
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        selection.addSource(&contact);
        Provider provider;
        provider.setAcceptedActions(ids(actions), false);
        provider.setActionSource(&selection);
        ActionsHelper helper(session()->contactsManager(), nullptr);
        std::unique_ptr<QMenu> menu(helper.createPopupMenu(&provider, nullptr, kind, false, nullptr));
        // The qualified name is needed because the fetched column hides the function entries().
        QCOMPARE(::entries(menu.get()), entries);
    }

    void extraActionAndDisabledJoinRoom()
    {
        IContact contact;
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        selection.addSource(&contact);
        Provider provider;
        provider.setAcceptedActions(ids({8, 3, 18}), false);
        // Disabled rather than left out of the accepted ids, so the two menus below can treat it
        // differently.
        provider.getActionById(Action::JoinRoom)->setEnabled(false);
        provider.setActionSource(&selection);
        ActionsHelper helper(session()->contactsManager(), nullptr);
        // Lives on the stack, so the menu must not take ownership of it. It is placed after the
        // first group and before the separator.
        QAction extra(QStringLiteral("Extra"));
        std::unique_ptr<QMenu> menu(helper.createPopupMenu(&provider, &extra, ActionsHelper::KContact, false, nullptr));
        QCOMPARE(entries(menu.get()), (QStringList{"Join Room", "Chat", "Extra", "-", "View Profile"}));
        // With the fourth argument true the disabled "Join Room" disappears; the first menu, built
        // with false, still lists it.
        std::unique_ptr<QMenu> group(helper.createPopupMenu(&provider, nullptr, ActionsHelper::KContact, true, nullptr));
        QCOMPARE(entries(group.get()), (QStringList{"Chat", "-", "View Profile"}));
    }

    void addToContactsInHistory_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("in the list") << "sven.jorvane@kestrov.invalid" << true << QStringList{"Chat"};
        QTest::newRow("not in the list") << "ola.farbeck@kestrov.invalid" << false
                                         << QStringList{"Chat", "Add to Contacts"};
    }
    // A history entry offers "Add to Contacts" only for a caller the list does not hold yet.
    void addToContactsInHistory()
    {
        QFETCH(QString, address);
        QFETCH(bool, listed);
        QFETCH(QStringList, entries);
        // Makes sure the simulated list agrees with the row, so that a change in its data fails
        // here and not in the menu comparison.
        QCOMPARE(bool(session()->contactsManager()->getContactByJid(address)), listed);
        // A separate object holding just the address. Whether the caller is already known can
        // therefore be told by address, not by comparing pointers.
        IContact caller;
        caller.setProperty(Zelq::Contacts::Properties::Jid, address);
        Zelq::Models::TimelineEntry entry;
        entry.setContact(&caller);
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        // The selection holds the history entry, and the contact is reached through it.
        selection.addSource(&entry);
        Provider provider;
        provider.setAcceptedActions(ids({3, 20}), false);
        provider.setActionSource(&selection);
        ActionsHelper helper(session()->contactsManager(), nullptr);
        std::unique_ptr<QMenu> menu(helper.createPopupMenu(&provider, nullptr, ActionsHelper::KHistory, false, nullptr));
        QCOMPARE(::entries(menu.get()), entries);
    }

    void groupCommands_data()
    {
        QTest::addColumn<int>("which"); // 0 favourites, 1 My Contacts, 2 first, 3 last user group
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("favourites") << 0 << QStringList{};
        // This group can be edited and removed but not moved, and the separator after the two
        // commands stays.
        QTest::newRow("my contacts") << 1 << QStringList{"Edit", "Remove", "-"};
        // Moves that would change nothing are left out: the first group gets none upwards, the
        // last group none downwards.
        QTest::newRow("first group") << 2 << QStringList{"Edit", "Remove", "-", "Move Down", "Move Last"};
        QTest::newRow("last group") << 3 << QStringList{"Edit", "Remove", "-", "Move First", "Move Up"};
    }
    void groupCommands()
    {
        QFETCH(int, which);
        QFETCH(QStringList, entries);
        Zelq::Contacts::Contacts* contacts = session()->contactsManager().Ptr();
        const auto users = contacts->getGroups(true);
        // With a single group, first and last would be the same and the last two rows would
        // contradict each other.
        QVERIFY(users.size() >= 2);
        // The order must match the numbers in the which column.
        const QList<Zelq::Contacts::IGroup*> groups{contacts->getGroup(Zelq::Contacts::IGroup::KFavoritesId).Ptr(),
                                                    contacts->getGroup(Zelq::Contacts::IGroup::KMyContactsId).Ptr(),
                                                    users.first().Ptr(), users.last().Ptr()};
        ActionsHelper helper(session()->contactsManager(), nullptr);
        QObject parent;
        QStringList seen;
        for (QAction* action : helper.createGroupActions(groups.at(which), &parent, false))
            seen << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(seen, entries);
    }

    void groupMenuWithNames()
    {
        Zelq::Contacts::Contacts* contacts = session()->contactsManager().Ptr();
        // The first group, so the menu offers "Move Down" and "Move Last" and the move below
        // really changes its position.
        Zelq::Contacts::IGroup* first = contacts->getGroups(true).first().Ptr();
        Provider provider;
        provider.setAcceptedActions(ids({3}), false);
        provider.setActionSource(first);
        ActionsHelper helper(session()->contactsManager(), nullptr);
        std::unique_ptr<QMenu> menu(helper.createMenuWithGroupActions(&provider));
        // Read from the group, so the expected texts do not depend on what the simulated list
        // calls it.
        const QString name = first->getName();
        QCOMPARE(entries(menu.get()), (QStringList{"Chat", "-", "Edit " + name, "Remove " + name, "-",
                                                   "Move Down", "Move Last"}));
        // Moving goes to the group itself.
        menu->actions().at(6)->trigger();
        // The position is read after the move; the value from before would name another place.
        QVERIFY(contacts->isLastInGroup(first->getPosition()));
        // A read-only list loses all group commands together with their separators. The menu is
        // built anew after the change.
        contacts->setReadOnly(true);
        std::unique_ptr<QMenu> readOnly(helper.createMenuWithGroupActions(&provider));
        QCOMPARE(entries(readOnly.get()), QStringList{"Chat"});
    }

    void exclusiveChecks()
    {
        QAction a, b, c;
        for (QAction* action : {&a, &b, &c})
            action->setCheckable(true);
        // One action is checked beforehand, so the test shows that the old check is cleared and
        // not only that the new one is set.
        a.setChecked(true);
        ActionsHelper::checkExclusive({&a, &b, &c}, &b);
        QCOMPARE((QList<bool>{a.isChecked(), b.isChecked(), c.isChecked()}), (QList<bool>{false, true, false}));
    }
};

// Provides main() with a QApplication, which the menus need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestActionsHelper)
#include "tst_actions_helper.moc"
