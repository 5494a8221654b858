// What the participant entries do, as the simulated service sees it: dismissals, mutes,
// moderators, the conference lock, profiles and private chats; and the service refusing
// what the user's role does not allow.
#include "Utils/Menu/participant_menu_actions.h"

#include <bound_window_manager.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <participant_room.h>
#include <sim_group_chats.h>
#include <sim_part.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::ParticipantRoom;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Participant = Zelq::Data::CommsSessionParticipant;
namespace Key = Zelq::Configuration;

namespace {

// Every case in this class builds its BoundWindowManager from this map, so dropping or switching a
// key changes the menus of all of them at once.
const QMap<int, QVariant> kModeration{{Key::KProjectRoomsEnabled, true},
                                      {Key::KConferenceModeratorControls, true},
                                      {Key::KTessaroParticipantManagement, true}};
// The usual state of somebody in the call. It is const, so cases that need more, such as "muted"
// or "meetingId", copy it and insert into the copy.
const QVariantMap kInCall{{"state", 3}, {"inCall", true}};

// The profiles asked for, as (contact, mode); the contact type is not known to QSignalSpy.
struct ProfileLog
{
    // The lambda holds the address of this log, so the log must stay where it was built while the
    // signal can still arrive. Passing actions as the context ends the connection with that
    // object, not with the log.
    explicit ProfileLog(Utils::Actions::ParticipantMenuActions* actions)
    {
        QObject::connect(actions, &Utils::Actions::ParticipantMenuActions::showParticipantProfile, actions,
                         [this](Zelq::Contacts::ContactPtr contact, int mode) {
                             // Contacts are kept as plain object pointers, so a later comparison
                             // asks for the very same contact object and not for one with equal
                             // contents.
                             shown << qMakePair(static_cast<QObject*>(contact.Ptr()), mode);
                         });
    }
    QList<QPair<QObject*, int>> shown;
};

// Triggers the entry of a fresh menu for the participants.
bool choose(ParticipantRoom& room, const QList<Participant*>& participants, const QString& text)
{
    // The menu is built anew for each call, so its entries reflect the participants' state at that
    // moment. That is why a case can choose "Mute" and then "Unmute" on the same person. The menu
    // is destroyed on return, after the trigger has run.
    std::unique_ptr<QMenu> menu(room.actions->createParticipantMenu(room.conversation, participants));
    // No menu at all and a menu without the entry both end in false, so QVERIFY(choose(...)) also
    // checks that the entry is offered. True says only that the entry was triggered, not that a
    // request went out.
    QAction* action = menu ? ParticipantRoom::entry(menu.get(), text) : nullptr;
    if (!action)
        return false;
    action->trigger();
    return true;
}

// The counterpart of choose for the user's own menu: the entries are added to an empty local menu,
// with the last argument false because no guests are waiting in these cases.
bool chooseOwn(ParticipantRoom& room, const QString& text)
{
    QMenu menu;
    room.actions->addOwnParticipantMenuActions(&menu, room.conversation, false);
    QAction* action = ParticipantRoom::entry(&menu, text);
    if (!action)
        return false;
    action->trigger();
    return true;
}

} // namespace

// Each case makes its own window manager and room, triggers entries, then compares two things: the
// requests the simulated service recorded and the state the room ended in. The affiliation numbers
// are 3 for a member, 6 for a moderator and 7 for the owner; the third argument of ParticipantRoom
// is the user's own.
class TestParticipantMenuOperations : public QObject
{
    Q_OBJECT

private:
    // One environment serves all cases: Qt Test calls initTestCase before the first and
    // cleanupTestCase after the last, so every window manager built in a case lives inside its
    // lifetime.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // Dismissing the owner, a waiting guest, a member and a call leg without a contact: only
    // the member leaves the room; the conference gets all but the owner and the guest.
    void dismissSelection_data()
    {
        // The column decides only whether the conference is told. The chat half of the dismissal
        // is expected to be the same in both rows.
        QTest::addColumn<bool>("handler");
        QTest::newRow("with conference control") << true;
        QTest::newRow("chat only") << false;
    }
    void dismissSelection()
    {
        QFETCH(bool, handler);
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        TestSupport::simConversations().setConferenceControl(room.jid, handler);
        // She carries the owner's affiliation, 7, which is what must keep her out of both the kick
        // and the conference's list.
        Participant* elsa = room.join(TestSupport::elsaJid(), {{"affiliation", 7}});
        Participant* hugo = room.join(TestSupport::hugoJid(), kInCall);
        // The guest comes in through a request and not through join, so there is no returned
        // pointer and the entry is looked up by its display name.
        TestSupport::simConversations().guestRequest(room.jid, QStringLiteral("Gary Guest"));
        Participant* guest = room.participant(QStringLiteral("Gary Guest"));
        // Joining under a plain name instead of an address gives a participant without a contact.
        // The check on getContact() below guards this, because the case would otherwise not cover
        // a bare call leg.
        Participant* caller = room.join(QStringLiteral("Zed Caller"), {{"state", 2}, {"inCall", true}});
        QVERIFY(elsa && hugo && guest && caller);
        QVERIFY(!caller->getContact());
        // Taken before the dismissal because hugo leaves the room during the test and the pointer
        // should not be read afterwards. The conference's request lists names, while the chat's
        // kick carries the address.
        const QString hugoName = hugo->getName();
        // Whatever the setup recorded is dropped, so the counts below belong to the dismissal
        // alone.
        simService()->clearRequests();

        QVERIFY(choose(room, {elsa, guest, hugo, caller}, QStringLiteral("Dismiss from Chat")));
        const QList<QVariantMap> kicks = requestsNamed(QStringLiteral("chat.kickParticipant"));
        QCOMPARE(kicks.size(), 1);
        QCOMPARE(kicks.first().value("participant").toString(), TestSupport::hugoJid());
        QCOMPARE(kicks.first().value("room").toString(), room.conversation->getChat()->getRoomJid());
        // The removal may need the event loop, hence the wait. The owner and the guest are checked
        // after it, when the kick has already taken effect.
        QTRY_VERIFY(!room.participant(TestSupport::hugoJid()));
        QVERIFY(room.participant(TestSupport::elsaJid()));
        QVERIFY(room.participant(QStringLiteral("Gary Guest")));

        const QList<QVariantMap> toCall = requestsNamed(QStringLiteral("call.dismissParticipants"));
        QCOMPARE(toCall.size(), handler ? 1 : 0);
        // The list comparison depends on order. From the selection elsa, guest, hugo, caller the
        // first two are left out, and the remaining two keep their places: hugo, then Zed Caller.
        if (handler)
            QCOMPARE(toCall.first().value("participants").toStringList(),
                     QStringList({hugoName, QStringLiteral("Zed Caller")}));
    }

    // The service decides: a member's dismissal, a moderator's promotion and a member's mute
    // are refused and change nothing.
    void serviceRefusesWhatTheRoleDoesNotAllow()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 3);
        TestSupport::simConversations().setConferenceControl(room.jid, true);
        Participant* hugo = room.join(TestSupport::hugoJid(), kInCall);
        simService()->clearRequests();

        // Entries as the menu bar marks them, whatever the role.
        const auto entryFor = [&](void (Utils::Actions::ParticipantMenuActions::*slot)()) {
            // The caller gets the action in a unique_ptr that dies at the end of the statement,
            // after trigger() has run the slot. Deleting a child takes it off its parent's list,
            // so having this as parent does not delete it twice.
            auto* action = new QAction(this);
            Utils::Actions::ParticipantMenuActions::setParticipantIds(action, {hugo});
            // The slots take the participants and the room from the action that was triggered, so
            // both must be set before the trigger. promoteNeedsTheRoom shows what happens without
            // the room.
            action->setProperty("roomJid", room.conversation->getChat()->getRoomJid());
            connect(action, &QAction::triggered, room.actions, slot);
            return std::unique_ptr<QAction>(action);
        };
        entryFor(&Utils::Actions::ParticipantMenuActions::dismissTriggered)->trigger();
        // One request of each kind shows that the client did send the dismissal, so hugo still
        // being in the room and in the call is the service's refusal and not a missing request.
        QCOMPARE(requestsNamed(QStringLiteral("chat.kickParticipant")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.dismissParticipants")).size(), 1);
        QVERIFY(room.participant(TestSupport::hugoJid()));
        QVERIFY(hugo->isInCall());

        entryFor(&Utils::Actions::ParticipantMenuActions::muteTriggered)->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("call.muteParticipants")).size(), 1);
        QVERIFY(!hugo->getCallMuted());

        // The role is raised from 3 to 6 first, so this refusal is one given to a moderator. Hugo
        // staying at 3 shows that nothing changed.
        TestSupport::simConversations().setOwnAffiliation(room.jid, 6);
        entryFor(&Utils::Actions::ParticipantMenuActions::promoteTriggered)->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("chat.promoteParticipant")).size(), 1);
        QCOMPARE(hugo->getChatAffiliation(), 3);
    }

    // The owner promotes a member and demotes the moderator again.
    void promoteAndDemote()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        Participant* hugo = room.join(TestSupport::hugoJid());
        QVERIFY(choose(room, {hugo}, QStringLiteral("Promote to Moderator")));
        // Read without waiting: the simulated service has answered by the time the trigger
        // returns. The affiliation goes from 3 to 6 here and back to 3 after the demotion.
        QCOMPARE(hugo->getChatAffiliation(), 6);
        const QList<QVariantMap> promoted = requestsNamed(QStringLiteral("chat.promoteParticipant"));
        QCOMPARE(promoted.size(), 1);
        QCOMPARE(promoted.first().value("participant").toString(), TestSupport::hugoJid());
        // This entry is found only because choose builds a new menu after the promotion.
        QVERIFY(choose(room, {hugo}, QStringLiteral("Demote from Moderator")));
        QCOMPARE(hugo->getChatAffiliation(), 3);
    }

    // Without a room the request is not sent.
    void promoteNeedsTheRoom()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        Participant* hugo = room.join(TestSupport::hugoJid());
        // A bare action that gets the participants but no "roomJid" property, which is the one
        // difference from a complete entry.
        QAction entry;
        Utils::Actions::ParticipantMenuActions::setParticipantIds(&entry, {hugo});
        connect(&entry, &QAction::triggered, room.actions, &Utils::Actions::ParticipantMenuActions::promoteTriggered);
        // The capture has to exist before the trigger, or the message would be missed.
        TestSupport::LogCapture log;
        entry.trigger();
        QVERIFY(requestsNamed(QStringLiteral("chat.promoteParticipant")).isEmpty());
        // The message quotes the asserted condition, so rewording that condition in the menu code
        // breaks this check. It covers the controller and the room together; the room is the part
        // this case leaves out.
        QVERIFY(log.lines().join('\n').contains(
            "m_ChatController && !roomJid.isEmpty() failed. Returning from failed assertion"));
    }

    // Muting: the user's own entry alone only toggles the microphone; a selection with the
    // user goes to the conference and toggles the microphone too.
    void mute_data()
    {
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("withOthers");
        QTest::addColumn<int>("conferenceRequests");
        QTest::addColumn<int>("selfToggles");
        // Even with conference control the user's own mute sends nothing to the conference, so the
        // first two rows expect the same 0 requests and 1 toggle.
        QTest::newRow("own alone, conference control") << true << false << 0 << 1;
        QTest::newRow("own alone, no control") << false << false << 0 << 1;
        QTest::newRow("own and member, conference control") << true << true << 1 << 1;
    }
    void mute()
    {
        QFETCH(bool, handler);
        QFETCH(bool, withOthers);
        QFETCH(int, conferenceRequests);
        QFETCH(int, selfToggles);
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        TestSupport::simConversations().setConferenceControl(room.jid, handler);
        Participant* own = room.join(room.ownJid(), kInCall);
        Participant* hugo = room.join(TestSupport::hugoJid(), kInCall);
        // The expectations rest on this participant being recognised as the user, so that is
        // checked before anything is muted.
        QVERIFY(own && own->isOwnParticipant());
        // The microphone toggle shows up only as this signal, so the spy must be attached before
        // the mute is triggered.
        QSignalSpy self(room.actions, &Utils::Actions::ParticipantMenuActions::toggleMuteSelf);
        simService()->clearRequests();
        // The selection goes through the menu entry, while the user alone goes straight to the
        // slot, which takes the participant as a QObject pointer inside a QVariant.
        if (withOthers)
            QVERIFY(choose(room, {own, hugo}, QStringLiteral("Mute")));
        else
            room.actions->toggleParticipantMute(QVariant::fromValue<QObject*>(own));
        QCOMPARE(requestsNamed(QStringLiteral("call.muteParticipants")).size(), conferenceRequests);
        QCOMPARE(self.count(), selfToggles);
        if (withOthers)
            QVERIFY(hugo->getCallMuted());
    }

    // "Mute" and "Unmute" on one participant's menu toggle it through the conference.
    void toggleOne()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        TestSupport::simConversations().setConferenceControl(room.jid, true);
        Participant* hugo = room.join(TestSupport::hugoJid(), kInCall);
        QVERIFY(choose(room, {hugo}, QStringLiteral("Mute")));
        QVERIFY(hugo->getCallMuted());
        // "Unmute" is on the new menu because the first step muted hugo, so this also checks that
        // the entry's text follows the state.
        QVERIFY(choose(room, {hugo}, QStringLiteral("Unmute")));
        QVERIFY(!hugo->getCallMuted());
    }

    // "Unmute All" unmutes everybody else and, when muted, the user too; "Mute All" leaves
    // the user alone.
    void muteAll_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("ownMuted");
        QTest::addColumn<bool>("othersMuted");
        QTest::addColumn<int>("selfToggles");
        // othersMuted is the state expected at the end, not the one at the start.
        QTest::newRow("unmute all, user muted") << "Unmute All" << true << false << 1;
        QTest::newRow("unmute all, user speaking") << "Unmute All" << false << false << 0;
        QTest::newRow("mute all") << "Mute All" << true << true << 0;
    }
    void muteAll()
    {
        QFETCH(QString, entry);
        QFETCH(bool, ownMuted);
        QFETCH(bool, othersMuted);
        QFETCH(int, selfToggles);
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        TestSupport::simConversations().setConferenceControl(room.jid, true);
        QVariantMap ownState = kInCall;
        ownState.insert("muted", ownMuted);
        room.join(room.ownJid(), ownState);
        // Hugo joins in the opposite of the expected state, so the comparison cannot pass without
        // a change. For "Mute All" othersMuted is true: he joins with muted false and must end
        // with true.
        Participant* hugo = room.join(TestSupport::hugoJid(), {{"state", 3}, {"inCall", true}, {"muted", !othersMuted}});
        QSignalSpy self(room.actions, &Utils::Actions::ParticipantMenuActions::toggleMuteSelf);
        QVERIFY(chooseOwn(room, entry));
        QCOMPARE(hugo->getCallMuted(), othersMuted);
        QCOMPARE(self.count(), selfToggles);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("call.muteParticipants"));
        QCOMPARE(sent.size(), 1);
        // Hugo is the only name in the request, even when the user is muted and "Unmute All"
        // applies to both. The user's part is the single toggleMuteSelf signal.
        QCOMPARE(sent.first().value("participants").toStringList(), QStringList({hugo->getName()}));
    }

    // A personal room whose meeting runs on the meeting service and has no conference control:
    // each chosen participant's mute and dismissal go to the meeting, under its meeting id.
    void meetingOnlyRoom_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("mute");
        // Muting and unmuting share one request name and differ in its flag, which the mute column
        // holds. The dismiss row's value is not compared with anything.
        QTest::newRow("mute") << "Mute" << "meeting.muteParticipant" << true;
        QTest::newRow("unmute") << "Unmute" << "meeting.muteParticipant" << false;
        QTest::newRow("dismiss") << "Dismiss" << "meeting.dismissParticipant" << false;
    }
    void meetingOnlyRoom()
    {
        QFETCH(QString, entry);
        QFETCH(QString, request);
        QFETCH(bool, mute);
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("ucaasMyRoom"), 7, QStringLiteral("ownroom@rooms.kestrov.invalid"));
        QVERIFY(room.conversation && room.actions);
        TestSupport::simConversations().setRoomMeeting(room.jid, true);
        QVariantMap hugoState = kInCall;
        hugoState.insert("meetingId", "m-hugo");
        QVariantMap elsaState = kInCall;
        elsaState.insert("meetingId", "m-elsa");
        // Elsa is muted and hugo is not, and for this same mix the rows need both "Mute" and
        // "Unmute" on the menu.
        elsaState.insert("muted", true);
        Participant* hugo = room.join(TestSupport::hugoJid(), hugoState);
        Participant* elsa = room.join(TestSupport::elsaJid(), elsaState);
        QVERIFY(hugo && elsa);
        // Without a call actions handler the conference route is absent, which is the condition
        // for the meeting requests expected below.
        QVERIFY(!room.actions->getCallActionsHandler());
        simService()->clearRequests();

        QVERIFY(choose(room, {hugo, elsa}, entry));
        const QList<QVariantMap> sent = requestsNamed(request);
        // The meeting gets one request for each participant, unlike the conference, which takes a
        // list in a single one. Both are addressed whatever their state: "Unmute" is sent for hugo
        // too, although he is not muted.
        QCOMPARE(sent.size(), 2);
        QStringList ids;
        for (const QVariantMap& one : sent) {
            ids << one.value("participant").toString();
            if (request == QLatin1String("meeting.muteParticipant"))
                QCOMPARE(one.value("mute").toBool(), mute);
        }
        // Sorted because the order of the two requests is not part of what is checked.
        ids.sort();
        QCOMPARE(ids, QStringList({QStringLiteral("m-elsa"), QStringLiteral("m-hugo")}));
        QVERIFY(requestsNamed(QStringLiteral("call.muteParticipants")).isEmpty());
        QVERIFY(requestsNamed(QStringLiteral("call.dismissParticipants")).isEmpty());
    }

    // The audio conference locks and unlocks through the conference control only.
    void lockConference_data()
    {
        QTest::addColumn<bool>("handler");
        QTest::newRow("conference control") << true;
        QTest::newRow("none") << false;
    }
    void lockConference()
    {
        QFETCH(bool, handler);
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 7);
        TestSupport::simConversations().setConferenceControl(room.jid, handler);
        TestSupport::simConversations().setMeetMeConference(room.jid, true, false);
        // The entry is offered in both rows. Without conference control it can be chosen, but no
        // request is sent and the conference stays unlocked.
        QVERIFY(chooseOwn(room, QStringLiteral("Lock Audio Conference")));
        QCOMPARE(room.conversation->getMeetMeConferenceLocked(), handler);
        QCOMPARE(requestsNamed(QStringLiteral("call.setConferenceLocked")).size(), handler ? 1 : 0);
        if (handler) {
            // The new menu offers the opposite entry once the lock has taken effect.
            QVERIFY(chooseOwn(room, QStringLiteral("Unlock Audio Conference")));
            QVERIFY(!room.conversation->getMeetMeConferenceLocked());
        }
    }

    // Profile entries show the participant's card in their mode; an entry naming two
    // participants shows none.
    void profiles()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 3);
        Participant* hugo = room.join(TestSupport::hugoJid());
        Participant* elsa = room.join(TestSupport::elsaJid());
        ProfileLog profiles(room.actions);
        QVERIFY(choose(room, {hugo}, QStringLiteral("View Profile")));
        QVERIFY(choose(room, {hugo}, QStringLiteral("Edit Profile")));
        // View asks for mode 1 and edit for mode 3, in the order in which they were chosen.
        QCOMPARE(profiles.shown, (QList<QPair<QObject*, int>>{{hugo->getContact(), 1}, {hugo->getContact(), 3}}));

        // Built here and not through choose, because the entry's participants must be replaced
        // between finding it and triggering it.
        std::unique_ptr<QMenu> menu(room.actions->createParticipantMenu(room.conversation, {hugo}));
        QAction* view = ParticipantRoom::entry(menu.get(), QStringLiteral("View Profile"));
        Utils::Actions::ParticipantMenuActions::setParticipantIds(view, {hugo, elsa});
        TestSupport::LogCapture log;
        view->trigger();
        // Still the two entries from before, so the trigger with two participants added none.
        QCOMPARE(profiles.shown.size(), 2);
        QVERIFY(log.lines().join('\n').contains("condition: ( participants.count() == 1 ) failed"));
    }

    // A private chat with the selected participants, made as a group chat on the server.
    void privateGroupChat()
    {
        TestSupport::BoundWindowManager bound(kModeration);
        ParticipantRoom room(bound, QStringLiteral("group"), 3);
        Participant* hugo = room.join(TestSupport::hugoJid());
        Participant* elsa = room.join(TestSupport::elsaJid());
        simService()->clearRequests();
        QVERIFY(choose(room, {hugo, elsa}, QStringLiteral("Private Group Chat")));
        const QList<QVariantMap> chats = requestsNamed(QStringLiteral("comms.createChat"));
        QCOMPARE(chats.size(), 1);
        // Two contacts are sent because the user is not counted here. The group on the server has
        // three members, the user included.
        QCOMPARE(chats.first().value("contacts").toInt(), 2);
        QCOMPARE(chats.first().value("group").toBool(), true);
        // The server makes a group chat of the two and the user.
        QStringList members;
        // The assignment sits inside the retried expression, so members is fetched again on every
        // attempt and the check below reads the last list.
        QTRY_COMPARE((members = TestSupport::simOnlyGroupChatMembers()).size(), 3);
        QVERIFY2(members.contains(TestSupport::hugoJid(), Qt::CaseInsensitive)
                     && members.contains(TestSupport::elsaJid(), Qt::CaseInsensitive),
                 qPrintable(members.join(',')));
    }
};

// Supplies main() with an application object and runs the private slots. The moc output is
// included after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestParticipantMenuOperations)
#include "tst_participant_menu_operations.moc"
