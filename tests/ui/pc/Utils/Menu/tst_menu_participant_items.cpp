// A participant's sub-menu in a conversation's menu bar: muting, private chat and moderation,
// shown by the user's and the participant's standing, and each reaching the simulated
// service, which refuses what the user's standing does not allow.
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communication_session_ui_data.h"

#include <bound_window_manager.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_part.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Controllers::CommunicationSession;
namespace MB = Utils::MenuBar;
namespace Cfg = Zelq::Configuration;

namespace {

// One of the seed's contacts (platform/zelq/tests/seeds/desktop.json).
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
// Each test creates its conversation under this one address, whatever its kind, so the fixture,
// the joins and the expected request arguments all agree on it.
const QString kRoom = QStringLiteral("team@rooms.kestrov.invalid");

// The expected lists compare these with the items' getText() character by character, so a change
// of wording in the menu has to be repeated here.
const QString kMute = QStringLiteral("Mute Participant");
const QString kUnmute = QStringLiteral("Unmute Participant");
const QString kPrivateChat = QStringLiteral("Private Chat");
const QString kDismiss = QStringLiteral("Dismiss Participant");
const QString kPromote = QStringLiteral("Promote to Moderator");
const QString kDemote = QStringLiteral("Demote from Moderator");

// The participant items in the sub-menu's order.
const QList<MB::ActionId::Value> kItems = {MB::ActionId::EMuteParticipant,     MB::ActionId::EUnmuteParticipant,
                                           MB::ActionId::EPrivateChat,         MB::ActionId::EDismissParticipant,
                                           MB::ActionId::EPromoteToModerator, MB::ActionId::EDemoteFromModerator};

// What the conversation and the user are.
struct Setup
{
    // A default Setup is an ordinary group room with both keys on and the user at affiliation 7,
    // so each row changes only the fields it is about.
    QString variant = QStringLiteral("desktop");
    QString kind = QStringLiteral("group");
    bool yrv = false;
    bool key500 = true;
    bool key420 = true;
    // Session ownership and chat affiliation are set through different simulator calls and vary
    // independently: a user at affiliation 7 may still not own the session, as in the row "mute
    // without owning".
    bool sessionOwner = false;
    int ownAffiliation = 7;
};

// A room (or other group conversation) bound to a window manager as the application binds
// it, with the menu bar of its conversation state and the participants section in it.
class ParticipantMenus
{
public:
    // The configuration is fixed in the initialiser list, when the window manager is bound, and
    // the conversation is created only afterwards. If the conversation or its menu can't be found,
    // the pointers stay null, so a test must check isReady() before using anything else.
    explicit ParticipantMenus(const Setup& setup)
        : m_Bound({{Cfg::KChatEnabled, true},
                   {Cfg::KConferenceModeratorControls, true},
                   {Cfg::KProjectRoomsEnabled, true},
                   {Cfg::KTessaroParticipantManagement, setup.key500},
                   {Cfg::KParticipantMenuIgnoresState, setup.key420}},
                  true, setup.variant)
    {
        // The conversation must exist before it can be looked up and before ownership and
        // affiliation are set, because those calls refer to it by address.
        TestSupport::simConversations().createConversation(kRoom, {{QStringLiteral("kind"), setup.kind},
                                                 {QStringLiteral("chat"), true},
                                                 {QStringLiteral("yrv"), setup.yrv}});
        m_Conversation = m_Bound.conversation(kRoom);
        if (!m_Conversation)
            return;
        // The user's standing is set here, before any test lets a participant join, so the first
        // sub-menu already meets the standing under test.
        simService()->setSessionOwner(kRoom, setup.sessionOwner);
        TestSupport::simConversations().setOwnAffiliation(kRoom, setup.ownAffiliation);
        m_Communication = communicationMenu();
        // The tester watches the menu model for the rest of the fixture's life and reports
        // inconsistent row changes as test failures, so each join or departure in a test also
        // checks the model.
        if (m_Communication)
            m_Tester = std::make_unique<QAbstractItemModelTester>(
                m_Communication, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    bool isReady() const { return m_Conversation && m_Communication; }
    CommunicationSession* conversation() const { return m_Conversation; }

    // The participant's name as its sub-menu shows it.
    QString name(const QString& jid) const
    {
        // The contact is dereferenced without a check, so the address must belong to a contact of
        // the signed-in user.
        return m_Bound.signedIn.session()->contactsManager()->getContactByJid(jid)->getName();
    }
    // Finds the participant by contact address, skipping participants that have no contact. Null
    // means that nobody with this address is in the list, which the tests use to see that a
    // dismissal took effect.
    Zelq::Data::CommsSessionParticipant* participant(const QString& jid) const
    {
        for (Zelq::Data::CommsSessionParticipant* p : m_Conversation->getParticipants()->getParticipants())
            if (p->getContact() && p->getContact()->getJid() == jid)
                return p;
        return nullptr;
    }

    // The participant's sub-menu; the section makes it anew whenever the list changes.
    MenuModel* subMenu(const QString& jid) const
    {
        if (!m_Communication)
            return nullptr;
        // Entries are matched by the text they show, and only one that carries a sub-menu counts,
        // so an ordinary item with the same text is passed over. Two participants sharing a name
        // would both resolve to the first.
        for (MenuItem* entry : m_Communication->getItems())
            if (entry->getText() == name(jid) && entry->getMenuModel())
                return entry->getMenuModel();
        return nullptr;
    }
    // Returns the item whether or not it is visible, so callers test visibility themselves. Null
    // means either that there is no sub-menu yet or that it lacks this item. The pointer belongs
    // to the menu, so it should not be kept across a change of the participant list.
    MenuItem* item(const QString& jid, MB::ActionId::Value id) const
    {
        MenuModel* menu = subMenu(jid);
        if (!menu)
            return nullptr;
        for (MenuItem* entry : menu->getItems())
            if (entry->getItemId() == int(id))
                return entry;
        return nullptr;
    }
    // The participant items shown, by text.
    QStringList shown(const QString& jid) const
    {
        // The texts come out in the order of kItems, whatever order the menu holds them in, so
        // expected lists must be written in that order. Each item is looked up afresh, and without
        // a sub-menu the result is an empty list.
        QStringList texts;
        for (MB::ActionId::Value id : kItems)
            if (MenuItem* entry = item(jid, id))
                if (entry->isVisible())
                    texts << entry->getText();
        return texts;
    }

private:
    // Follows the chain from conversation to window data, menu bar, Communication item and its
    // model. A missing link anywhere gives null, which isReady() then reports.
    MenuModel* communicationMenu() const
    {
        Utils::CommunicationSessionUiData* uiData = m_Bound.manager.getUiData(m_Conversation);
        Utils::MenuBarHandler* bar = uiData ? uiData->getMenuBarHandler() : nullptr;
        MenuItem* menu = bar ? bar->getMenuItem(MB::MenuId::ECommunication) : nullptr;
        return menu ? menu->getMenuModel() : nullptr;
    }

    // Members are destroyed in reverse order, so the model tester goes before the window manager
    // from which the watched menu was obtained. Keep m_Tester below m_Bound.
    TestSupport::BoundWindowManager m_Bound;
    // Both raw pointers are borrowed. Starting them at null is what makes isReady() false after
    // the constructor's early return.
    CommunicationSession* m_Conversation = nullptr;
    MenuModel* m_Communication = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
};

// Builds the full set of options for a first join. To alter someone who has already joined, the
// tests pass participantJoins a map with just the changed key instead. An empty callHalfId stands
// for a participant without a call leg.
QVariantMap joinOptions(int affiliation, int state, bool inCall, bool muted, const QString& callHalfId)
{
    return {{QStringLiteral("affiliation"), affiliation},
            {QStringLiteral("state"), state},
            {QStringLiteral("inCall"), inCall},
            {QStringLiteral("muted"), muted},
            {QStringLiteral("callHalfId"), callHalfId}};
}

} // namespace

// QtTest stores column values in a QVariant, so addColumn and QFETCH need Setup to be a known
// metatype. The macro has to stand outside any namespace and after the complete type.
Q_DECLARE_METATYPE(Setup)

class TestMenuParticipantItems : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the first test function and cleanupTestCase after the last, so one
    // environment serves the whole run while every data row builds its own ParticipantMenus.
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // Who sees which item of a participant's sub-menu.
    void itemsShown_data()
    {
        // Values are streamed into each row in the order of these columns and with exactly these
        // types; a mismatch stops the test at run time, not at compile time.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVariantMap>("participant");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("dismissEnabled");

        // Affiliation 3 is the ordinary member and 6 the moderator in these rows. Both are in
        // state 1 and outside the call, so differences between the rows come from the setup.
        const QVariantMap member = joinOptions(3, 1, false, false, QString());
        const QVariantMap moderator = joinOptions(6, 1, false, false, QString());
        Setup room;
        QTest::newRow("room, user owner, member") << room << member << QStringList{kPrivateChat, kDismiss, kPromote}
                                                  << true;
        QTest::newRow("room, user owner, moderator") << room << moderator
                                                     << QStringList{kPrivateChat, kDismiss, kDemote} << true;
        // At 6 the user loses Promote and Demote but can still dismiss a member, 6 against 3. A
        // moderator stands level, 6 against 6, and Dismiss goes as well.
        Setup userModerator = room;
        userModerator.ownAffiliation = 6;
        QTest::newRow("room, user moderator, member")
            << userModerator << member << QStringList{kPrivateChat, kDismiss} << true;
        QTest::newRow("room, user moderator, moderator") << userModerator << moderator << QStringList{kPrivateChat}
                                                         << true;
        // Outranking the participant is not enough by itself: 5 is above the member's 3, yet
        // Dismiss stays hidden.
        Setup userAdmin = room;
        userAdmin.ownAffiliation = 5;
        QTest::newRow("room, user admin") << userAdmin << member << QStringList{kPrivateChat} << true;
        // The participant's affiliation is not a simple scale here. At 2 only Private Chat is
        // shown even to a user at 7, while the lower value 1 in the next row brings back Dismiss
        // and Promote.
        QTest::newRow("room, pending participant")
            << room << joinOptions(2, 1, false, false, QString()) << QStringList{kPrivateChat} << true;
        QTest::newRow("room, outcast participant")
            << room << joinOptions(1, 1, false, false, QString()) << QStringList{kPrivateChat, kDismiss, kPromote}
            << true;
        // The user is still at 7, so this row shows that in a plain room the key alone takes away
        // both Dismiss and Promote.
        Setup without500 = room;
        without500.key500 = false;
        QTest::newRow("room, key 500 off") << without500 << member << QStringList{kPrivateChat} << true;
        // With this key off the participant's state counts: state 1 gives the full set, state 4
        // leaves Private Chat alone. The third row repeats state 4 with the key on and gets the
        // full set back.
        Setup stateFeed = room;
        stateFeed.key420 = false;
        QTest::newRow("key 420 off, in the chat") << stateFeed << member
                                                  << QStringList{kPrivateChat, kDismiss, kPromote} << true;
        QTest::newRow("key 420 off, not in the chat")
            << stateFeed << joinOptions(3, 4, false, false, QString()) << QStringList{kPrivateChat} << true;
        QTest::newRow("key 420 on, not in the chat") << room << joinOptions(3, 4, false, false, QString())
                                                     << QStringList{kPrivateChat, kDismiss, kPromote} << true;

        // key500 is off here, so what appears beyond Private Chat does not depend on it. Promote
        // is missing although the user's affiliation is still 7.
        Setup myRoom = room;
        myRoom.kind = QStringLiteral("myRoom");
        myRoom.sessionOwner = true;
        myRoom.key500 = false;
        QTest::newRow("My Room, in the call")
            << myRoom << joinOptions(3, 1, true, false, QString()) << QStringList{kMute, kPrivateChat, kDismiss}
            << true;
        QTest::newRow("My Room, muted")
            << myRoom << joinOptions(3, 1, true, true, QString()) << QStringList{kUnmute, kPrivateChat, kDismiss}
            << true;
        // Mute and Unmute need a participant in the call, so both are absent here, while Dismiss
        // does not depend on the call.
        QTest::newRow("My Room, not in the call") << myRoom << member << QStringList{kPrivateChat, kDismiss} << true;
        // Losing ownership removes Mute but leaves Dismiss, even for a participant in the call.
        Setup myRoomGuest = myRoom;
        myRoomGuest.sessionOwner = false;
        QTest::newRow("My Room, not the owner")
            << myRoomGuest << joinOptions(3, 1, true, false, QString()) << QStringList{kPrivateChat, kDismiss}
            << true;

        // In a meeting, ownership adds Mute to the ordinary room items. Unlike My Room, the
        // meeting loses Mute too once key500 is off, as the next row shows.
        Setup meeting = room;
        meeting.yrv = true;
        meeting.sessionOwner = true;
        QTest::newRow("video meeting with key 500")
            << meeting << joinOptions(3, 1, true, false, QString()) << QStringList{kMute, kPrivateChat, kDismiss, kPromote}
            << true;
        Setup meetingWithout500 = meeting;
        meetingWithout500.key500 = false;
        QTest::newRow("video meeting without key 500")
            << meetingWithout500 << joinOptions(3, 1, true, false, QString()) << QStringList{kPrivateChat} << true;

        // In this variant Promote appears although key500 is off, and no Mute is offered even to
        // the owner of a call the participant is in.
        Setup ucaas = room;
        ucaas.variant = QStringLiteral("ucaas");
        ucaas.key500 = false;
        ucaas.sessionOwner = true;
        QTest::newRow("UCaaS, call leg") << ucaas << joinOptions(3, 1, true, false, QStringLiteral("leg-1"))
                                         << QStringList{kPrivateChat, kDismiss, kPromote} << true;
        // Visibility and enabling are separate: without a call leg Dismiss is still listed but
        // greyed out. This is the one row that expects it disabled.
        QTest::newRow("UCaaS, no call leg")
            << ucaas << joinOptions(3, 1, true, false, QString()) << QStringList{kPrivateChat, kDismiss, kPromote}
            << false;
        // Dismiss needs both the participant in the call and the user's ownership. This row
        // removes the first and the next row the second; Dismiss is hidden in both, despite the
        // call leg.
        QTest::newRow("UCaaS, not in the call") << ucaas << joinOptions(3, 1, false, false, QStringLiteral("leg-1"))
                                                << QStringList{kPrivateChat, kPromote} << true;
        Setup ucaasGuest = ucaas;
        ucaasGuest.sessionOwner = false;
        QTest::newRow("UCaaS, not the owner") << ucaasGuest << joinOptions(3, 1, true, false, QStringLiteral("leg-1"))
                                              << QStringList{kPrivateChat, kPromote} << true;
        // My Room's rules win over the variant's: Mute is back, Promote is gone, and Dismiss is
        // enabled although there is no call leg.
        Setup ucaasMyRoom = myRoom;
        ucaasMyRoom.variant = QStringLiteral("ucaas");
        QTest::newRow("UCaaS, My Room") << ucaasMyRoom << joinOptions(6, 1, true, false, QString())
                                        << QStringList{kMute, kPrivateChat, kDismiss} << true;
    }
    void itemsShown()
    {
        QFETCH(Setup, setup);
        QFETCH(QVariantMap, participant);
        QFETCH(QStringList, shown);
        QFETCH(bool, dismissEnabled);
        ParticipantMenus menus(setup);
        QVERIFY(menus.isReady());
        TestSupport::simConversations().participantJoins(kRoom, kHugo, participant);
        // The sub-menu may appear only after the event loop has run, so the test waits for it
        // before reading any item.
        QTRY_VERIFY(menus.subMenu(kHugo));
        QCOMPARE(menus.shown(kHugo), shown);
        // The item must exist in every row, including those where it is hidden. Hidden rows still
        // expect it to be enabled.
        MenuItem* dismiss = menus.item(kHugo, MB::ActionId::EDismissParticipant);
        QVERIFY(dismiss);
        QCOMPARE(dismiss->isEnabled(), dismissEnabled);
    }

    // The user's own affiliation decides Dismiss as it changes, for a member and for a
    // moderator alike.
    void dismissFollowsOwnAffiliation()
    {
        ParticipantMenus menus(Setup{});
        QVERIFY(menus.isReady());
        // The user is lowered from the default 7 to 5 before the moderator joins, so Dismiss
        // starts out hidden. The same item pointer is then kept throughout, which shows that a
        // change of affiliation updates the item in place.
        TestSupport::simConversations().setOwnAffiliation(kRoom, 5);
        TestSupport::simConversations().participantJoins(kRoom, kHugo, joinOptions(6, 1, false, false, QString()));
        QTRY_VERIFY(menus.subMenu(kHugo));
        MenuItem* dismiss = menus.item(kHugo, MB::ActionId::EDismissParticipant);
        QVERIFY(dismiss);
        QVERIFY(!dismiss->isVisible());
        Zelq::Controllers::ChatInterface* chat = menus.conversation()->getChat();
        QVERIFY(chat);
        TestSupport::simConversations().setOwnAffiliation(kRoom, 6);
        // Dismiss was hidden already, so checking it at once would pass even if the change had not
        // arrived. Waiting for the chat to report 6 makes the next line a real check of 6 against
        // 6.
        QTRY_COMPARE(chat->getOwnAffiliation(), 6);
        QVERIFY(!dismiss->isVisible());
        // 7 is above the moderator's 6, so Dismiss appears; the drop to 3 below hides it again.
        TestSupport::simConversations().setOwnAffiliation(kRoom, 7);
        QTRY_VERIFY(dismiss->isVisible());
        TestSupport::simConversations().setOwnAffiliation(kRoom, 3);
        QTRY_VERIFY(!dismiss->isVisible());
    }

    // Mute and Unmute follow the ownership of the conversation and the participant's call as
    // they change.
    void muteFollowsOwnershipAndCall()
    {
        Setup myRoom;
        myRoom.kind = QStringLiteral("myRoom");
        myRoom.sessionOwner = true;
        ParticipantMenus menus(myRoom);
        QVERIFY(menus.isReady());
        TestSupport::simConversations().participantJoins(kRoom, kHugo, joinOptions(3, 1, true, false, QString()));
        QTRY_VERIFY(menus.subMenu(kHugo));
        MenuItem* mute = menus.item(kHugo, MB::ActionId::EMuteParticipant);
        MenuItem* unmute = menus.item(kHugo, MB::ActionId::EUnmuteParticipant);
        // Both items exist side by side, and only their visibility changes. The test relies on
        // this by keeping both pointers to the end.
        QVERIFY(mute && unmute);
        QVERIFY(mute->isVisible());

        simService()->setSessionOwner(kRoom, false);
        QTRY_VERIFY(!mute->isVisible());
        simService()->setSessionOwner(kRoom, true);
        QTRY_VERIFY(mute->isVisible());
        // Only the muted value is passed for someone who has already joined. Unmute can appear
        // only if the earlier inCall value is kept, since both items need the call.
        TestSupport::simConversations().participantJoins(kRoom, kHugo, {{QStringLiteral("muted"), true}});
        QTRY_VERIFY(unmute->isVisible());
        QVERIFY(!mute->isVisible());
        // The participant is still muted, so hiding Unmute must come from leaving the call. Mute
        // is checked too, because it must not take Unmute's place.
        TestSupport::simConversations().participantJoins(kRoom, kHugo, {{QStringLiteral("inCall"), false}});
        QTRY_VERIFY(!unmute->isVisible());
        QVERIFY(!mute->isVisible());
    }

    // Each item asks the service about its own participant and room; the service carries out
    // what the user may do, and the sub-menu follows.
    void triggersReachTheService_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVariantMap>("participant");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QStringList>("shownAfter");

        Setup room;
        const QVariantMap member = joinOptions(3, 1, false, false, QString());
        // The recorded arguments are compared as whole maps, so an extra or missing key fails the
        // row just as a wrong value does.
        const QVariantMap roomArgs{{QStringLiteral("room"), kRoom}, {QStringLiteral("participant"), kHugo}};
        QTest::newRow("promote") << room << member << int(MB::ActionId::EPromoteToModerator)
                                 << QStringLiteral("chat.promoteParticipant") << roomArgs
                                 << QStringList{kPrivateChat, kDismiss, kDemote};
        QTest::newRow("demote") << room << joinOptions(6, 1, false, false, QString())
                                << int(MB::ActionId::EDemoteFromModerator) << QStringLiteral("chat.demoteParticipant")
                                << roomArgs << QStringList{kPrivateChat, kDismiss, kPromote};
        // An empty shownAfter means that the participant is expected to leave the conversation,
        // not that the sub-menu stays with no items.
        QTest::newRow("dismiss from the room") << room << member << int(MB::ActionId::EDismissParticipant)
                                               << QStringLiteral("chat.kickParticipant") << roomArgs << QStringList();

        Setup myRoom = room;
        myRoom.kind = QStringLiteral("myRoom");
        // These requests name the participant by display name, not by address as the room requests
        // do, and carry no room. The name must match the seed's contact.
        myRoom.sessionOwner = true;
        // Muting and dismissing from the call go through the conversation's conference control.
        const QVariantMap hugoOnCall{{QStringLiteral("participants"), QStringList{QStringLiteral("Hugo Harrowby")}}};
        // Mute and unmute share one request and differ only in this flag, so the value matters as
        // much as the request's name.
        QVariantMap mute = hugoOnCall;
        mute.insert(QStringLiteral("unmute"), false);
        QTest::newRow("mute") << myRoom << joinOptions(3, 1, true, false, QString())
                              << int(MB::ActionId::EMuteParticipant) << QStringLiteral("call.muteParticipants") << mute
                              << QStringList{kUnmute, kPrivateChat, kDismiss};
        QVariantMap unmute = hugoOnCall;
        unmute.insert(QStringLiteral("unmute"), true);
        QTest::newRow("unmute") << myRoom << joinOptions(3, 1, true, true, QString())
                                << int(MB::ActionId::EUnmuteParticipant) << QStringLiteral("call.muteParticipants")
                                << unmute << QStringList{kMute, kPrivateChat, kDismiss};

        // The same Dismiss item ends in a different request here: with the participant in the call
        // on a call leg, it goes to the call instead of kicking from the room.
        Setup ucaas = room;
        ucaas.variant = QStringLiteral("ucaas");
        ucaas.sessionOwner = true;
        QTest::newRow("dismiss from the call") << ucaas << joinOptions(3, 1, true, false, QStringLiteral("leg-1"))
                                               << int(MB::ActionId::EDismissParticipant)
                                               << QStringLiteral("call.dismissParticipants") << hugoOnCall
                                               << QStringList();
    }
    void triggersReachTheService()
    {
        QFETCH(Setup, setup);
        QFETCH(QVariantMap, participant);
        QFETCH(int, id);
        QFETCH(QString, request);
        QFETCH(QVariantMap, args);
        QFETCH(QStringList, shownAfter);
        ParticipantMenus menus(setup);
        QVERIFY(menus.isReady());
        TestSupport::simConversations().participantJoins(kRoom, kHugo, participant);
        // The rows whose request starts with "call." go through conference control, so it is
        // switched on before the item is triggered. The room rows run without it.
        if (request.startsWith(QLatin1String("call.")))
            TestSupport::simConversations().setConferenceControl(kRoom, true);
        QTRY_VERIFY(menus.subMenu(kHugo));
        MenuItem* item = menus.item(kHugo, MB::ActionId::Value(id));
        QVERIFY(item);
        QVERIFY(item->isVisible());
        // Setting up and joining may have recorded requests of their own; clearing them leaves
        // only what the trigger causes.
        simService()->clearRequests();

        item->trigger();
        // There is no waiting here, so the request has to be recorded while trigger() runs.
        // Comparing with a one-element list also rules out a second request of the same name.
        QCOMPARE(requestsNamed(request), QList<QVariantMap>{args});
        // shown() is empty whenever the sub-menu can't be found, so for a dismissal the
        // participant list itself is checked.
        if (shownAfter.isEmpty())
            QTRY_VERIFY(!menus.participant(kHugo));
        else
            QTRY_COMPARE(menus.shown(kHugo), shownAfter);
    }

    // Private Chat opens a one-to-one chat with the participant.
    void privateChatOpensAChat()
    {
        ParticipantMenus menus(Setup{});
        QVERIFY(menus.isReady());
        TestSupport::simConversations().participantJoins(kRoom, kHugo, joinOptions(3, 1, false, false, QString()));
        QTRY_VERIFY(menus.subMenu(kHugo));
        MenuItem* item = menus.item(kHugo, MB::ActionId::EPrivateChat);
        QVERIFY(item && item->isVisible());
        simService()->clearRequests();

        item->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("comms.createChat")).size(), 1);
        CommunicationSession* chat = nullptr;
        // The assignment sits inside the retried condition, so each attempt asks again and the
        // session found is kept for the checks below. The extra parentheses mark the assignment as
        // intended.
        QTRY_VERIFY((chat = simService()->client()->currentSession()->commsSessionController()->getChatSession(kHugo)));
        QVERIFY(chat->getChat());
        QVERIFY(!chat->isGroup());
    }

    // The service refuses what the user's standing does not allow, whatever the menu shows:
    // the request is recorded and logged as refused, and nothing changes.
    void forbiddenRequestsAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("ownAffiliation");
        QTest::addColumn<bool>("sessionOwner");
        QTest::addColumn<QVariantMap>("participant");

        // In all but the last row the participant is in the call and has a leg, so the refusal
        // must come from the affiliations or the missing ownership.
        QTest::newRow("promote as a moderator") << "promote" << 6 << false << joinOptions(3, 1, true, false, "leg");
        // Someone already at 6 can't be promoted, just as someone at 3 can't be demoted below,
        // even by a user at 7.
        QTest::newRow("promote a moderator") << "promote" << 7 << false << joinOptions(6, 1, true, false, "leg");
        QTest::newRow("promote a pending guest") << "promote" << 7 << false << joinOptions(4, 1, true, false, "leg");
        QTest::newRow("demote as a moderator") << "demote" << 6 << false << joinOptions(6, 1, true, false, "leg");
        QTest::newRow("demote a member") << "demote" << 7 << false << joinOptions(3, 1, true, false, "leg");
        QTest::newRow("kick as an admin") << "kick" << 5 << false << joinOptions(3, 1, true, false, "leg");
        QTest::newRow("kick an equal") << "kick" << 6 << false << joinOptions(6, 1, true, false, "leg");
        QTest::newRow("mute without owning") << "mute" << 7 << false << joinOptions(3, 1, true, false, "leg");
        QTest::newRow("dismiss without owning") << "dismiss" << 7 << false << joinOptions(3, 1, true, false, "leg");
        // Here the user does own the session, so the refusal rests on the participant being
        // outside the call.
        QTest::newRow("dismiss one not in the call") << "dismiss" << 7 << true << joinOptions(3, 1, false, false, "leg");
    }
    void forbiddenRequestsAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(int, ownAffiliation);
        QFETCH(bool, sessionOwner);
        QFETCH(QVariantMap, participant);
        Setup setup;
        setup.ownAffiliation = ownAffiliation;
        setup.sessionOwner = sessionOwner;
        ParticipantMenus menus(setup);
        QVERIFY(menus.isReady());
        TestSupport::simConversations().participantJoins(kRoom, kHugo, participant);
        // The operations below call the controllers directly and not through menu items, so the
        // test waits for the participant and not for a sub-menu.
        QTRY_VERIFY(menus.participant(kHugo));
        Zelq::Data::CommsSessionParticipant* hugo = menus.participant(kHugo);
        const int affiliation = hugo->getChatAffiliation();
        Zelq::Controllers::XmppChatController* rooms =
            simService()->client()->currentSession()->xmppChatController();
        QVERIFY(rooms);
        simService()->clearRequests();
        // The capture starts after the setup and just before the operation, so a refusal logged
        // earlier can't satisfy the check below.
        TestSupport::LogCapture log;

        // The first three operations go to the room controller and need the room's address. The
        // other two go through the conversation itself, and any name not listed falls through to
        // dismiss.
        if (operation == QLatin1String("promote"))
            rooms->promoteParticipant(kRoom, kHugo);
        else if (operation == QLatin1String("demote"))
            rooms->demoteParticipant(kRoom, kHugo);
        else if (operation == QLatin1String("kick"))
            rooms->kickParticipant(kRoom, kHugo);
        else if (operation == QLatin1String("mute"))
            menus.conversation()->muteParticipant(kHugo, true);
        else
            menus.conversation()->dismissParticipant(kHugo);

        // All requests are counted, whatever their name: a refused operation still leaves exactly
        // one record and must not set off another.
        QCOMPARE(simService()->requests().size(), 1);
        QVERIFY(log.contains(QStringLiteral("refused"), 4));
        // Comparing the pointer shows that this very participant object is still in the list, so
        // it was not removed and added again.
        QCOMPARE(menus.participant(kHugo), hugo);
        QCOMPARE(hugo->getChatAffiliation(), affiliation);
        // Every row joins unmuted, so this is what catches a mute that took effect in spite of the
        // refusal.
        QVERIFY(!hugo->getCallMuted());
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

// QTEST_MAIN supplies main() and creates the application object before the test object. The moc
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMenuParticipantItems)

#include "tst_menu_participant_items.moc"
