// The chat server's rooms: the owner's form sent and kept, destruction, admission to a
// moderated room and the members listed on entering, each seen in the part's state and by
// the core objects that follow it.
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <sandboxed_sim.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <memory>

#include "Simulation/ChatServer.h"

using namespace Zelq;
using Controllers::CommunicationSession;
using Controllers::RoomApprovalState;
using TestSupport::simService;

namespace {
// Rooms of the tests' account: the user owns the book club, Ines the support desk.
const QString kBookClub = QStringLiteral("book-club@conference.kestrov.invalid");
const QString kSupportDesk = QStringLiteral("support-desk@conference.kestrov.invalid");
// Not covered by the line above: only membersListedOnEntering opens this room, and it does so as
// an owner.
const QString kPlanning = QStringLiteral("product-planning@conference.kestrov.invalid");

// Takes a new snapshot at each call, so a map kept from an earlier call does not follow later
// changes. A missing part or key gives an empty map and no error.
QVariantMap chatPart() { return simService()->snapshot().value("parts").toMap().value("chat").toMap(); }

// Compares by key and returns the first match as text, so a boolean reads "true" or "false" and a
// number its digits, whichever type the field holds.
QString fieldOf(const QXmppDataForm& form, const QString& key)
{
    for (const QXmppDataForm::Field& field : form.fields())
        if (field.key() == key)
            return field.value().toString();
    // A visible marker and not an empty string, so that a failed comparison tells an absent field
    // from a blank one.
    return QStringLiteral("(missing)");
}

// Builds what an owner's client sends back: a form of type Submit with the three keys that fieldOf
// reads from the server's form.
QXmppDataForm submitted(const QString& name, bool membersOnly, int history)
{
    QXmppDataForm form(QXmppDataForm::Submit);
    QXmppDataForm::Field nameField(QXmppDataForm::Field::TextSingleField);
    nameField.setKey(QStringLiteral("muc#roomconfig_roomname"));
    nameField.setValue(name);
    QXmppDataForm::Field members(QXmppDataForm::Field::BooleanField);
    members.setKey(QStringLiteral("muc#roomconfig_membersonly"));
    members.setValue(membersOnly);
    QXmppDataForm::Field fetch(QXmppDataForm::Field::TextSingleField);
    fetch.setKey(QStringLiteral("muc#maxhistoryfetch"));
    fetch.setValue(history);
    form.setFields({nameField, members, fetch});
    return form;
}
} // namespace

// The simulation is shared by the whole class, while init() and cleanup() give each test function,
// and each data row, a sign-in of its own.
class TestChatRooms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    // Declared after m_Sim: members are destroyed in reverse order, so the sign-in goes before the
    // simulation it runs in.
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Usable only between init() and cleanup(), since m_SignedIn is null outside them.
    Controllers::XmppChatController* rooms() const { return m_SignedIn->session()->xmppChatController(); }
    // Creates the conversation in the simulation, then finds the session that the controller holds
    // for it by its jid. No event loop runs in between, so the session has to exist when
    // createConversation returns; otherwise the result is null, which callers check first.
    CommunicationSession* openRoom(const QString& jid, const QString& name, bool owner)
    {
        TestSupport::simConversations().createConversation(jid, {{"kind", "group"}, {"chat", true}, {"roomName", name},
                                               {"subject", name}, {"owner", owner}});
        for (CommunicationSession* session : m_SignedIn->session()->commsSessionController()->getSessions())
            if (session->jid() == jid)
                return session;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The spy on xmppRoomConfigReceived records its arguments as variants, which needs this
        // pointer type registered before value<XmppChat*>() can read it back.
        qRegisterMetaType<Controllers::XmppChat*>();
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/desktop.json"));
    }
    void cleanupTestCase() { m_Sim.reset(); }
    // cleanup() must have emptied the pointer by now: the new sign-in is built before the
    // assignment would release an old one, and the two would overlap.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // The owner's request brings the room's form after the round trip; the form saved is
    // kept by the server, renames the room's chat, and comes back the next time.
    void ownerEditsTheForm()
    {
        CommunicationSession* room = openRoom(kBookClub, QStringLiteral("Book club"), true);
        // A failed QVERIFY returns from the test, so the dereferences below are reached only with
        // a room that has a chat.
        QVERIFY(room && room->getChat());
        QSignalSpy forms(rooms(), &Controllers::XmppChatController::xmppRoomConfigReceived);
        room->getChat()->requestRoomConfiguration();
        // The form may not arrive inside the call. It comes through the event loop, which
        // QTRY_COMPARE runs while it waits.
        QVERIFY(forms.isEmpty());
        QTRY_COMPARE(forms.size(), 1);
        QXmppDataForm form = forms.first().at(1).value<QXmppDataForm>();
        QCOMPARE(fieldOf(form, "muc#roomconfig_roomname"), QStringLiteral("Book club"));
        // Each starting value differs from the one submitted below (the name, true to false, 0 to
        // 20), so a field lost on the way would show.
        QCOMPARE(fieldOf(form, "muc#roomconfig_membersonly"), QStringLiteral("true"));
        QCOMPARE(fieldOf(form, "muc#maxhistoryfetch"), QStringLiteral("0"));
        // Cast to the base class so that both sides of the comparison have the same pointer type.
        QCOMPARE(static_cast<Controllers::ChatInterface*>(forms.first().at(2).value<Controllers::XmppChat*>()),
                 room->getChat());

        QSignalSpy subject(room->getChat(), &Controllers::ChatInterface::subjectChanged);
        rooms()->roomConfigured(kBookClub, submitted(QStringLiteral("Lighthouse readers"), false, 20));
        // Read without waiting: the server has to hold the new form when roomConfigured returns,
        // while the chat's subject may follow later and is waited for.
        const QVariantMap kept = chatPart().value("roomConfigurations").toMap().value(kBookClub).toMap();
        QCOMPARE(kept.value("name").toString(), QStringLiteral("Lighthouse readers"));
        QCOMPARE(kept.value("membersOnly").toBool(), false);
        QCOMPARE(kept.value("maxHistory").toInt(), 20);
        QCOMPARE(simService()->account()->room(kBookClub)->name, QStringLiteral("Lighthouse readers"));
        QTRY_COMPARE(subject.size(), 1);
        QCOMPARE(room->getChat()->getSubject(), QStringLiteral("Lighthouse readers"));
        QCOMPARE(room->getChat()->getRoomName(), QStringLiteral("Lighthouse readers"));

        room->getChat()->requestRoomConfiguration();
        // The spy still holds the first form, so the second answer makes the count 2 and is the
        // last entry.
        QTRY_COMPARE(forms.size(), 2);
        form = forms.last().at(1).value<QXmppDataForm>();
        QCOMPARE(fieldOf(form, "muc#roomconfig_roomname"), QStringLiteral("Lighthouse readers"));
        QCOMPARE(fieldOf(form, "muc#roomconfig_membersonly"), QStringLiteral("false"));
        QCOMPARE(fieldOf(form, "muc#maxhistoryfetch"), QStringLiteral("20"));
        // One for each of the two requests; submitting the form does not add to the count.
        QCOMPARE(chatPart().value("configurationsSent").toMap().value(kBookClub).toInt(), 2);
    }

    // Someone else's room: the server refuses the form.
    void othersRoomIsRefused()
    {
        CommunicationSession* room = openRoom(kSupportDesk, QStringLiteral("Support desk"), false);
        QVERIFY(room && room->getChat());
        QSignalSpy forms(rooms(), &Controllers::XmppChatController::xmppRoomConfigReceived);
        QSignalSpy refused(rooms(), &Controllers::XmppChatController::roomConfigurationForbidden);
        room->getChat()->requestRoomConfiguration();
        // Waiting for the refusal first gives the next check its meaning, since forms would be
        // empty right after the request in any case.
        QTRY_COMPARE(refused.size(), 1);
        QVERIFY(forms.isEmpty());
        // Checks the whole map and not just this room, so counts left by ownerEditsTheForm would
        // fail here too.
        QVERIFY(chatPart().value("configurationsSent").toMap().isEmpty());
    }

    // Destroyed, the room leaves the account and its conversation ends; a failing
    // destruction leaves both.
    void destroyRoom_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("destroyed") << false;
        QTest::newRow("refused") << true;
    }
    void destroyRoom()
    {
        QFETCH(bool, fails);
        // A QPointer turns null when its object is deleted, so the last line can ask whether the
        // session still exists without touching freed memory.
        QPointer<CommunicationSession> room = openRoom(kBookClub, QStringLiteral("Book club"), true);
        QVERIFY(room);
        if (fails)
            simService()->chatServer()->failNextRoomDestruction();
        QSignalSpy failed(rooms(), &Controllers::XmppChatController::roomDestructionFailed);
        QSignalSpy removed(m_SignedIn->session()->commsSessionController(),
                           &Controllers::CommsSessionController::sessionRemoved);
        rooms()->destroyRoom(kBookClub);
        // The request is recorded in both rows, including the one where the destruction then
        // fails.
        QCOMPARE(chatPart().value("destroyedRooms").toStringList(), QStringList{kBookClub});
        // The sum waits for whichever ending comes: 1 + 0 when refused, 0 + 1 when destroyed. The
        // next line then tells which it was.
        QTRY_COMPARE(failed.size() + removed.size(), 1);
        QCOMPARE(failed.size(), fails ? 1 : 0);
        QCOMPARE(simService()->account()->room(kBookClub) != nullptr, fails);
        // Delivers waiting deleteLater() calls at once, so the check below does not depend on when
        // the event loop would get to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(room.isNull(), !fails);
    }

    // Asking to join a moderated room waits for the moderator, whose answer reaches the
    // room's chat; a request withdrawn, or none, is not answered.
    void admission_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("admit");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("reported"); // -1: nothing
        QTest::newRow("admitted") << true << true << "admitted" << int(RoomApprovalState::Approved);
        QTest::newRow("declined") << true << false << "declined" << int(RoomApprovalState::Rejected);
        // The moderator says yes here, yet the state stays "left" and the chat hears nothing,
        // because no request is open.
        QTest::newRow("left first") << false << true << "left" << -1;
    }
    void admission()
    {
        QFETCH(bool, ask);
        QFETCH(bool, admit);
        QFETCH(QString, state);
        QFETCH(int, reported);
        CommunicationSession* room = openRoom(kSupportDesk, QStringLiteral("Support desk"), false);
        QVERIFY(room && room->getChat());
        QSignalSpy answers(room->getChat(), &Controllers::ChatInterface::roomApprovalStateChange);
        room->getChat()->changeRoomApprovalState(RoomApprovalState::Pending, ask);
        // The state and the signal are checked right after this call with no wait, so the answer
        // must reach the chat before it returns.
        simService()->chatServer()->decideAdmission(kSupportDesk, admit);
        QCOMPARE(chatPart().value("admissions").toMap().value(kSupportDesk).toString(), state);
        QCOMPARE(answers.size(), reported < 0 ? 0 : 1);
        // The column holds the enum value as an int, so the signal's second argument is read as an
        // int as well.
        if (reported >= 0)
            QCOMPARE(answers.first().at(1).toInt(), reported);
    }

    // Entering one of the account's rooms lists its members.
    void membersListedOnEntering()
    {
        // Opening the room is all the test does to enter it; the member list may fill afterwards,
        // so its size is waited for.
        CommunicationSession* room = openRoom(kPlanning, QStringLiteral("Product planning"), true);
        QVERIFY(room);
        // The seed's six members, the user among them.
        QTRY_COMPARE(room->getParticipants()->getParticipants().size(), 6);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestChatRooms)
#include "tst_chat_rooms.moc"
