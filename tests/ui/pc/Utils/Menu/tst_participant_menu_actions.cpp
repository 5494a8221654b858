// Which entries the participant menus offer: by the user's role and the participant's, the
// participant's place in chat and call, the conference control, the kind of conversation,
// the edition and the configuration.
#include "Utils/Menu/participant_menu_actions.h"

#include <bound_window_manager.h>
#include <main_window_fixture.h>
#include <participant_room.h>
#include <sim_part.h>

#include <Zelq/Configuration/ConfigKey.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

using TestSupport::ParticipantRoom;
using TestSupport::simService;
namespace Key = Zelq::Configuration;

namespace {

// Bits for the flags column of the tables. They are combined with |, and configuration() turns
// them into settings; AllKeys is 1 + 2 + 4.
enum Flag {
    ProjectRooms = 1,       // key 98
    ModeratorControls = 2,  // key 108
    ParticipantManagement = 4, // key 500
    AllKeys = 7,
};

// Builds the settings for one test row. ProjectRooms | ParticipantManagement, for instance, is 5:
// project rooms and participant management are on, and the moderator controls are off. The last
// two settings are on whatever the flags say, so no row varies them.
QMap<int, QVariant> configuration(int flags)
{
    return {{Key::KProjectRoomsEnabled, bool(flags & ProjectRooms)},
            {Key::KConferenceModeratorControls, bool(flags & ModeratorControls)},
            {Key::KTessaroParticipantManagement, bool(flags & ParticipantManagement)},
            {Key::KParticipantShareControl, true},
            {Key::KContactListActions, true}};
}

} // namespace

// Shares one window environment across the run, while each test builds its own window manager and
// room. The room uses the manager, so the manager is declared first and destroyed last.
class TestParticipantMenuActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // The menu of one participant.
    void oneParticipant_data()
    {
        // The columns own and theirs hold affiliations; the row names tie 7 to owner, 6 to
        // moderator, 3 to member, and 2 and 4 to waiting. In state, bit 1 stands for the chat and
        // bit 2 for the call, so 3 means both.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("theirs");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QStringList>("entries");

        const QString group = QStringLiteral("group");
        const QStringList profile{"View Profile", "Edit Profile"};
        // An owner outranks a moderator: even in the call, with a handler present, the moderator
        // gets just the profile entries.
        QTest::newRow("moderator, owner in chat") << group << int(AllKeys) << 6 << 7 << 1 << false << false << profile;
        QTest::newRow("moderator, owner in call") << group << int(AllKeys) << 6 << 7 << 3 << false << true << profile;
        // A moderator may dismiss a member but is not offered the promotion, which the next row
        // shows for an owner.
        QTest::newRow("moderator, member") << group << int(AllKeys) << 6 << 3 << 1 << false << false
                                           << QStringList({"Dismiss from Chat", "View Profile", "Edit Profile"});
        QTest::newRow("owner, member") << group << int(AllKeys) << 7 << 3 << 1 << false << false
                                       << QStringList({"Dismiss from Chat", "Promote to Moderator", "View Profile",
                                                       "Edit Profile"});
        // The role entry depends on the participant's present role: a member can be promoted, a
        // moderator demoted.
        QTest::newRow("owner, moderator") << group << int(AllKeys) << 7 << 6 << 1 << false << false
                                          << QStringList({"Dismiss from Chat", "Demote from Moderator", "View Profile",
                                                          "Edit Profile"});
        QTest::newRow("owner, owner") << group << int(AllKeys) << 7 << 7 << 1 << false << false << profile;
        // Someone waiting in the chat gives an empty menu, not a missing one: the test still
        // requires a menu object. Waiting in the call, as in the next row, brings Dismiss and Mute
        // but no profile entries.
        QTest::newRow("owner, waiting") << group << int(AllKeys) << 7 << 2 << 1 << false << false << QStringList();
        QTest::newRow("owner, waiting in call with handler")
            << group << int(AllKeys) << 7 << 4 << 2 << false << true << QStringList({"Dismiss from Chat", "Mute"});
        // Compared with the owner and member row above, being in the call with a handler adds Mute
        // between dismissal and promotion.
        QTest::newRow("owner, member in call") << group << int(AllKeys) << 7 << 3 << 3 << false << true
                                               << QStringList({"Dismiss from Chat", "Mute", "Promote to Moderator",
                                                               "View Profile", "Edit Profile"});
        QTest::newRow("owner, muted member in call") << group << int(AllKeys) << 7 << 3 << 3 << true << true
                                                     << QStringList({"Dismiss from Chat", "Unmute",
                                                                     "Promote to Moderator", "View Profile",
                                                                     "Edit Profile"});
        // Call and handler are there, yet Mute is missing: it needs the moderator controls as
        // well.
        QTest::newRow("no moderator controls") << group << int(ProjectRooms | ParticipantManagement) << 7 << 3 << 3
                                               << false << true
                                               << QStringList({"Dismiss from Chat", "Promote to Moderator",
                                                               "View Profile", "Edit Profile"});
        // Without project rooms the promotion disappears, while dismissal and profile stay.
        QTest::newRow("no project rooms") << group << int(ModeratorControls | ParticipantManagement) << 7 << 3 << 1
                                          << false << false
                                          << QStringList({"Dismiss from Chat", "View Profile", "Edit Profile"});
        // Without participant management both Dismiss and Mute go, although the moderator controls
        // are on; the promotion is not affected.
        QTest::newRow("no participant management") << group << int(ProjectRooms | ModeratorControls) << 7 << 3 << 3
                                                    << false << true
                                                    << QStringList({"Promote to Moderator", "View Profile",
                                                                    "Edit Profile"});
        QTest::newRow("one-to-one") << QStringLiteral("oneToOne") << int(AllKeys) << 7 << 3 << 1 << false << false
                                    << QStringList({"Promote to Moderator"});
    }
    void oneParticipant()
    {
        QFETCH(QString, kind);
        QFETCH(int, flags);
        QFETCH(int, own);
        QFETCH(int, theirs);
        QFETCH(int, state);
        QFETCH(bool, muted);
        QFETCH(bool, handler);
        QFETCH(QStringList, entries);
        // Must outlive the room, which is built on it.
        TestSupport::BoundWindowManager bound(configuration(flags));
        ParticipantRoom room(bound, kind, own);
        QVERIFY(room.actions);
        // The call flag is derived from the state so that the two agree: state 3 gives true, state
        // 1 gives false. Rows where they disagree are in callFlagAloneIsNotTheCall().
        Zelq::Data::CommsSessionParticipant* hugo =
            room.join(TestSupport::hugoJid(), {{"affiliation", theirs}, {"state", state}, {"inCall", bool(state & 2)},
                                               {"muted", muted}});
        QVERIFY(hugo);
        // Set before the menu is built, since the entries depend on it. The next line makes sure
        // that the column really controls whether a handler exists.
        TestSupport::simConversations().setConferenceControl(room.jid, handler);
        QCOMPARE(room.actions->getCallActionsHandler() != nullptr, handler);

        std::unique_ptr<QMenu> menu(room.actions->createParticipantMenu(room.conversation, {hugo}));
        QVERIFY(menu);
        // A menu without a parent belongs to the caller, so the unique_ptr may delete it.
        QVERIFY(!menu->parent());
        // Compares the whole list, so the order of the entries counts too.
        QCOMPARE(ParticipantRoom::texts(menu.get()), entries);
        // Every entry names the participant and the room.
        for (QAction* action : menu->actions()) {
            QCOMPARE(action->property("participantids").value<QList<int>>(), QList<int>({hugo->getId()}));
            QCOMPARE(action->property("roomJid").toString(), room.conversation->getChat()->getRoomJid());
        }
    }

    // Only the participant's own state says whether she is in the call: a call flag without
    // it brings neither Mute nor Dismiss.
    void callFlagAloneIsNotTheCall_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("entries");
        // The same entries as for an owner and a member in the chat, although the call flag is set
        // here.
        QTest::newRow("in the chat") << 1
                                     << QStringList({"Dismiss from Chat", "Promote to Moderator", "View Profile",
                                                     "Edit Profile"});
        // In neither place, the dismissal and the promotion both go and only the profile entries
        // remain.
        QTest::newRow("in neither") << 0 << QStringList({"View Profile", "Edit Profile"});
    }
    void callFlagAloneIsNotTheCall()
    {
        QFETCH(int, state);
        QFETCH(QStringList, entries);
        TestSupport::BoundWindowManager bound(configuration(AllKeys));
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        QVERIFY(room.actions);
        Zelq::Data::CommsSessionParticipant* hugo =
            room.join(TestSupport::hugoJid(), {{"affiliation", 3}, {"state", state}, {"inCall", true}});
        QVERIFY(hugo);
        // Provides the handler on purpose: a missing Mute can then only come from the
        // participant's state.
        TestSupport::simConversations().setConferenceControl(room.jid, true);
        QVERIFY(room.actions->getCallActionsHandler());
        std::unique_ptr<QMenu> menu(room.actions->createParticipantMenu(room.conversation, {hugo}));
        QVERIFY(menu);
        QCOMPARE(ParticipantRoom::texts(menu.get()), entries);
    }

    // A participant who leaves the call takes the mute entry of an open menu along; a mute
    // change re-texts it. The menu goes with its participant.
    void muteEntryFollowsTheParticipant()
    {
        TestSupport::BoundWindowManager bound(configuration(AllKeys));
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        Zelq::Data::CommsSessionParticipant* hugo =
            room.join(TestSupport::hugoJid(), {{"state", 3}, {"inCall", true}});
        TestSupport::simConversations().setConferenceControl(room.jid, true);
        // A QPointer instead of a unique_ptr, because the menu is deleted when its participant
        // leaves. The pointer turns null at that moment, which is what the end of the test waits
        // for, and nothing is deleted twice.
        QPointer<QMenu> menu(room.actions->createParticipantMenu(room.conversation, {hugo}));
        QPointer<QAction> mute = ParticipantRoom::entry(menu, QStringLiteral("Mute"));
        QVERIFY(mute);
        TestSupport::simConversations().setParticipantMuted(room.jid, TestSupport::hugoJid(), true);
        // Read through the pointer taken before the change, so the existing entry must have been
        // given a new text rather than been replaced.
        QCOMPARE(mute->text(), QStringLiteral("Unmute"));
        TestSupport::simConversations().setParticipantMuted(room.jid, TestSupport::hugoJid(), false);
        QCOMPARE(mute->text(), QStringLiteral("Mute"));

        // Reporting the same participant again with the call flag off takes them out of the call.
        // The entry may be deleted from the event loop, so the check polls; the menu itself and
        // its dismissal entry must survive.
        TestSupport::simConversations().participantJoins(room.jid, TestSupport::hugoJid(), {{"inCall", false}});
        QTRY_VERIFY(!mute);
        QVERIFY(menu);
        QVERIFY(ParticipantRoom::entry(menu, QStringLiteral("Dismiss from Chat")));

        TestSupport::simConversations().participantLeaves(room.jid, TestSupport::hugoJid(), 0);
        QTRY_VERIFY(!menu);
    }

    // The menu of several participants.
    void severalParticipants_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QStringList>("entries");
        // With several participants Mute and Unmute are both offered, regardless of who is muted.
        // The "-" stands for a separator.
        QTest::newRow("owner") << 7 << false
                               << QStringList({"Dismiss from Chat", "Mute", "Unmute", "-", "Private Group Chat"});
        QTest::newRow("member") << 3 << false << QStringList({"Private Group Chat"});
        // The meeting edition shortens the dismissal text and has no private chat, but the
        // separator after Unmute is still in the list.
        QTest::newRow("meeting edition") << 7 << true << QStringList({"Dismiss", "Mute", "Unmute", "-"});
    }
    void severalParticipants()
    {
        QFETCH(int, own);
        QFETCH(bool, meeting);
        QFETCH(QStringList, entries);
        TestSupport::BoundWindowManager bound(configuration(AllKeys));
        ParticipantRoom room(bound, QStringLiteral("group"), own);
        if (meeting) {
            // The session is marked as a meeting before anybody joins, and the user joins under
            // their own address with the affiliation of the row.
            simService()->setMeetingSession(room.jid, true);
            room.join(room.ownJid(), {{"affiliation", own}, {"state", 3}, {"inCall", true}});
        }
        const QVariantMap inCall{{"state", 3}, {"inCall", true}};
        QList<Zelq::Data::CommsSessionParticipant*> both{room.join(TestSupport::hugoJid(), inCall),
                                                         room.join(TestSupport::elsaJid(), inCall)};
        std::unique_ptr<QMenu> menu(room.actions->createParticipantMenu(room.conversation, both));
        // The private chat is offered while the conversation's chat is active.
        if (!room.conversation->chatActive())
            entries.replaceInStrings(QStringLiteral("Private Group Chat"), QStringLiteral("(off)Private Group Chat"));
        QCOMPARE(ParticipantRoom::texts(menu.get()), entries);
    }

    void noSessionNoMenu()
    {
        TestSupport::BoundWindowManager bound(configuration(AllKeys));
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        // Without a conversation there is no menu at all, in contrast to the empty menu of a
        // waiting participant. The cast gives QCOMPARE the same type on both sides.
        QCOMPARE(room.actions->createParticipantMenu(nullptr, {}), static_cast<QMenu*>(nullptr));
    }

    // The user's own entry, outside the personal room.
    void ownMenu_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("conference");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("entries");
        const QString desktop = QStringLiteral("desktop");
        // The conference contributes the lock entry and the first separator; the row without a
        // conference lacks exactly these two.
        QTest::newRow("conference") << desktop << int(AllKeys) << true << false
                                    << QStringList({"Lock Audio Conference", "-", "Mute All", "Unmute All", "-",
                                                    "Dismiss All from Chat"});
        // Locking changes the text of the first entry and nothing else.
        QTest::newRow("locked conference") << desktop << int(AllKeys) << true << true
                                           << QStringList({"Unlock Audio Conference", "-", "Mute All", "Unmute All",
                                                           "-", "Dismiss All from Chat"});
        QTest::newRow("no conference") << desktop << int(AllKeys) << false << false
                                       << QStringList({"Mute All", "Unmute All", "-", "Dismiss All from Chat"});
        // Without the moderator controls the menu stays empty, even though there is a conference
        // and the user is the owner.
        QTest::newRow("no moderator controls") << desktop << int(ProjectRooms | ParticipantManagement) << true
                                               << false << QStringList();
        // This variant has neither of the entries that mute or unmute everyone, and the separator
        // that followed them is gone too.
        QTest::newRow("UCaaS") << QStringLiteral("ucaas") << int(AllKeys) << true << false
                               << QStringList({"Lock Audio Conference", "-", "Dismiss All from Chat"});
    }
    void ownMenu()
    {
        QFETCH(QString, variant);
        QFETCH(int, flags);
        QFETCH(bool, conference);
        QFETCH(bool, locked);
        QFETCH(QStringList, entries);
        TestSupport::BoundWindowManager bound(configuration(flags), true, variant);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        room.join(TestSupport::hugoJid(), {{"state", 3}, {"inCall", true}});
        // Conference and lock state must be in place before the menu is filled, because the
        // entries are read from them at that point.
        TestSupport::simConversations().setMeetMeConference(room.jid, conference, locked);
        QMenu menu;
        // Fills a menu that the caller owns, unlike createParticipantMenu(), which returns a new
        // one. With nothing to offer, the menu is simply left empty.
        room.actions->addOwnParticipantMenuActions(&menu, room.conversation, false);
        QCOMPARE(ParticipantRoom::texts(&menu), entries);
    }

    // The screen-share permission of the user's own Brix share.
    void participantShare()
    {
        // Flags of 0 switch off the three varied settings, while share control stays on, so the
        // permission entry stands alone in the menu.
        TestSupport::BoundWindowManager bound(configuration(0));
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        // The share is started first and its roles are set afterwards; the role value true is what
        // the checked entry reflects.
        TestSupport::simConversations().startBrixShare(room.jid, true);
        simService()->setShareRoles(room.jid, {{"participantShareEnabled", true}});
        QMenu menu;
        room.actions->addOwnParticipantMenuActions(&menu, room.conversation, false);
        // The "[x]" marks a checked entry in the list of texts. The lookup on the next line uses
        // the plain text without it.
        QCOMPARE(ParticipantRoom::texts(&menu), QStringList({"[x]Allow Participant to Share"}));
        QAction* share = ParticipantRoom::entry(&menu, QStringLiteral("Allow Participant to Share"));
        share->trigger();
        // A second menu is filled from scratch, so the missing mark shows that triggering the
        // entry changed the permission itself and not merely the check mark of the first menu.
        QMenu again;
        room.actions->addOwnParticipantMenuActions(&again, room.conversation, false);
        QCOMPARE(ParticipantRoom::texts(&again), QStringList({"Allow Participant to Share"}));
    }
};

QTEST_MAIN(TestParticipantMenuActions)
#include "tst_participant_menu_actions.moc"
