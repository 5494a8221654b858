/*
 * Checks what happens when contacts or conversations are dropped on a conversation: the drop is
 * refused, people are added at once, or a question box opens. Most tests open a session, build a
 * target in the simulator and hand comma-separated contact ids to the handler. They judge the
 * result by the requests the simulated service recorded and by the message boxes that are open.
 * Because that record is shared, it is cleared at the points from which a test starts counting.
 * The last test drives DelayedAddParticipant directly, without a handler or a box.
 */
#include "Utils/communications_drag_drop_handler.h"
#include "Utils/delayed_add_participant.h"

#include <configured_session.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_group_chats.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationsDragDropHandler;
using Zelq::Controllers::CommunicationSession;
using TestSupport::simService;

namespace {
// The drop tests' own account (drops.json): Bob, Carol and Zed have numbers, Dave is offline,
// Erin has a chat address only.
QString jidOf(const QString& name) { return name + QStringLiteral("@kestrov.invalid"); }
const QString kCarol = QStringLiteral("carol");
const QString kBob = QStringLiteral("bob");
const QString kRoom = QStringLiteral("planning@rooms.kestrov.invalid");
const QString kMyRoom = QStringLiteral("alice.room@kestrov.invalid");
constexpr int kConnected = 3;
constexpr int kAudio = 0;

enum class Target { MyRoom, OneToOneChat, OneToOneCall, OneToOneCallAndChat, GroupChat, GroupCall };

// Outcomes a drop row can expect. checkDropAllowed() must return true for both "added" and
// "asked", and false for "refused".
const QString kAdded = QStringLiteral("added");
const QString kRefused = QStringLiteral("refused");
const QString kAsked = QStringLiteral("asked");
} // namespace

// Lets Target be stored in a QVariant, which addColumn<Target>() and QFETCH need. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)

class TestCommunicationsDragDropHandler : public QObject
{
    Q_OBJECT

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session->session(); }
    // Needs an open session. A name without a contact gives an empty string, not an error.
    QString idOf(const QString& name) const
    {
        const auto contact = session()->contactsManager()->getContactByJid(jidOf(name));
        return contact ? QString::number(contact->getId()) : QString();
    }
    // Contact ids of the comma-separated names, as a drag carries them.
    QString idsOf(const QString& names) const
    {
        QStringList ids;
        // The order of the names is kept, because the request checks compare the joined string as
        // a whole. If Carol had id 7 and Bob id 4, "carol,bob" would become "7,4".
        for (const QString& name : names.split(QLatin1Char(',')))
            ids << idOf(name);
        return ids.join(QLatin1Char(','));
    }
    // The one-to-one targets all fall to the default branch and are Carol's conversation. The same
    // address is used to create the target and to check the requests, so both must come from here.
    QString targetJid(Target target) const
    {
        switch (target) {
        case Target::MyRoom: return kMyRoom;
        case Target::GroupChat:
        case Target::GroupCall: return kRoom;
        default: return jidOf(kCarol);
        }
    }
    // Turns the enum value into simulator options. "call" and "chat" decide which media the
    // conversation has, and "kind" marks the rooms, which have no single "contact". A new Target
    // value needs a case here and, unless it is Carol's conversation, one in targetJid().
    CommunicationSession* makeTarget(Target target)
    {
        QVariantMap opts;
        switch (target) {
        case Target::MyRoom: opts = {{"kind", "myRoom"}}; break;
        case Target::OneToOneChat: opts = {{"contact", jidOf(kCarol)}, {"chat", true}}; break;
        case Target::OneToOneCall: opts = {{"contact", jidOf(kCarol)}, {"call", kAudio}}; break;
        case Target::OneToOneCallAndChat:
            opts = {{"contact", jidOf(kCarol)}, {"call", kAudio}, {"chat", true}};
            break;
        case Target::GroupChat: opts = {{"kind", "group"}, {"chat", true}, {"subject", "Planning"}}; break;
        case Target::GroupCall:
            opts = {{"kind", "group"}, {"chat", true}, {"call", kAudio}, {"subject", "Planning"}};
            break;
        }
        return TestSupport::simulatedConversation(session(), targetJid(target), opts, kConnected);
    }
    // Bob's own conversation with a connected call.
    CommunicationSession* bobsCall()
    {
        return TestSupport::simulatedConversation(session(), jidOf(kBob),
                                                  {{"contact", jidOf(kBob)}, {"call", kAudio}}, kConnected);
    }
    // Replaces the session with a fresh one of the given variant. Requests recorded while it was
    // being set up are dropped, so later counts hold only what the test causes. Call it before
    // makeTarget(), bobsCall() or idOf(), which all use the session.
    void openSession(const QString& variant = QStringLiteral("desktop"))
    {
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(QMap<int, QVariant>{}, QStringList{}, variant);
        simService()->clearRequests();
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(KC_SEED); }
    void cleanupTestCase() { m_Client.reset(); }
    // Runs after every data row, also when a check failed halfway. Boxes left open are deleted
    // first, while the session they were opened for still exists. For tests that use SignedIn,
    // m_Session is null and the reset does nothing.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        m_Session.reset();
    }

    void mergeSelections_data()
    {
        QTest::addColumn<QString>("actives");
        QTest::addColumn<QString>("contacts");
        QTest::addColumn<QString>("merged");
        // A comma may appear only between two non-empty parts. A stray one, as in ",7", would read
        // as an extra empty id.
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("conversations only") << "3,4" << "" << "3,4";
        QTest::newRow("contacts only") << "" << "7" << "7";
        QTest::newRow("both") << "3" << "7" << "3,7";
    }

    void mergeSelections()
    {
        QFETCH(QString, actives);
        QFETCH(QString, contacts);
        QFETCH(QString, merged);
        // Merging works on the two strings alone, so a handler without a session is enough.
        CommunicationsDragDropHandler handler(nullptr, false, nullptr);
        QCOMPARE(handler.mergeSelections(actives, contacts), merged);
    }

    void nothingToDropIsRefused()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        // Each call departs in one argument from dropping contact "1" on the target: no target, no
        // ids, and an id that stands for a conversation instead of a contact.
        QVERIFY(!handler.checkDropAllowed(nullptr, QStringLiteral("1"), true));
        QVERIFY(!handler.checkDropAllowed(&target, QString(), true));
        QVERIFY(!handler.checkDropAllowed(&target, QStringLiteral("1"), false));
    }

    void severalContactsAreAddedAtOnce()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        QVERIFY(handler.checkDropAllowed(&target, QStringLiteral("1,2"), true));
        // The permission to invite is the only thing changed between the two checks, so it alone
        // turns the verdict.
        target.setAllowedToInvite(false);
        QVERIFY(!handler.checkDropAllowed(&target, QStringLiteral("1,2"), true));
        // A drop the rules refuse adds nobody, whatever the view let through.
        handler.handleDropOnCommunication(&target, QStringLiteral("1,2"), true);
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
        // With the permission back, the drop that was just ignored must go through. This shows
        // that the empty request list above came from the refusal.
        target.setAllowedToInvite(true);

        handler.handleDropOnCommunication(&target, QStringLiteral("1,2"), true);

        const QList<QVariantMap> added =
            TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        // Two contacts make one request that carries the whole list "1,2", not one request per
        // contact.
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().value(QStringLiteral("ids")).toString(), QStringLiteral("1,2"));
        QCOMPARE(added.first().value(QStringLiteral("jid")).toString(), QStringLiteral("ada@example.test"));
    }

    void singleDropAddsNobodyWithoutTheQuestion()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        // One id is not added directly here, while the two ids of the previous test were. For a
        // single contact the user has to answer a question first.
        handler.handleDropOnCommunication(&target, QStringLiteral("1"), true);
        // Two ids would be added at once on a real target, so this covers the null target in the
        // handling step, not just in checkDropAllowed().
        handler.handleDropOnCommunication(nullptr, QStringLiteral("1,2"), true);

        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
    }

    // What a drop does, by what is dropped on what: refused, added at once, or a question.
    void drop_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Target>("target");
        // Gives Bob a connected call of his own before the drop. That is what makes a transfer
        // possible beside a conference.
        QTest::addColumn<bool>("bobHasCall");
        QTest::addColumn<QString>("dragged");
        // True when the ids were dragged as contacts, false when as conversations. The ids are
        // contact ids in both cases; only this flag tells the handler the difference.
        QTest::addColumn<bool>("contacts");
        // Passed to the handler's constructor. With false, the question must not offer a transfer.
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");

        const QString desktop = QStringLiteral("desktop");
        const QString ucaas = QStringLiteral("ucaas");
        // The personal room takes even a single contact without asking, unlike the other targets
        // below.
        QTest::newRow("contact onto personal room")
            << desktop << Target::MyRoom << false << "bob" << true << true << kAdded << "" << "" << QStringList();
        QTest::newRow("offline contact onto personal room")
            << desktop << Target::MyRoom << false << "dave" << true << true << kRefused << "" << "" << QStringList();
        // Erin has no number, yet the room accepts her together with Bob. The same contact is
        // refused further down when the target is a one-to-one call.
        QTest::newRow("contacts onto personal room")
            << desktop << Target::MyRoom << false << "bob,erin" << true << true << kAdded << "" << "" << QStringList();
        // Bob is accepted as a contact in the first row but refused as a conversation here.
        QTest::newRow("conversation onto personal room")
            << desktop << Target::MyRoom << true << "bob" << false << true << kRefused << "" << "" << QStringList();
        // Two contacts go into a chat at once, while one contact on the same target brings up a
        // question.
        QTest::newRow("contacts onto a chat")
            << desktop << Target::OneToOneChat << false << "bob,erin" << true << true << kAdded << "" << ""
            << QStringList();
        // A running one-to-one call takes neither these two contacts nor, in the next row, the
        // same two as conversations.
        QTest::newRow("contacts onto an active call")
            << desktop << Target::OneToOneCall << false << "bob,dave" << true << true << kRefused << "" << ""
            << QStringList();
        QTest::newRow("conversations onto an active call")
            << desktop << Target::OneToOneCall << true << "bob,dave" << false << true << kRefused << "" << ""
            << QStringList();
        QTest::newRow("contact without number onto a call")
            << desktop << Target::OneToOneCall << false << "erin" << true << true << kRefused << "" << ""
            << QStringList();
        // Carol is the party of the target itself, so there is nobody new to bring in.
        QTest::newRow("conversation onto itself")
            << desktop << Target::OneToOneCall << false << "carol" << false << true << kRefused << "" << ""
            << QStringList();
        // Both sides have a call, so the user may join them or hand one over. Button texts are
        // listed alphabetically, as drop() reads them sorted; the list says nothing about their
        // place in the box.
        QTest::newRow("contact with a call onto a call")
            << desktop << Target::OneToOneCall << true << "bob" << true << true << kAsked << "Transfer or Conference"
            << "Do you want to transfer Bob Example to Carol Example or start a conference?"
            << QStringList{"Cancel", "Conference", "Transfer"};
        QTest::newRow("conversation onto a call")
            << desktop << Target::OneToOneCall << true << "bob" << false << true << kAsked << "Transfer or Conference"
            << "Do you want to transfer Bob Example to Carol Example or start a conference?"
            << QStringList{"Cancel", "Conference", "Transfer"};
        // Same drop as two rows above with transfers switched off. The Transfer button goes, and
        // title and text no longer mention a transfer.
        QTest::newRow("contact with a call onto a call, no transfer")
            << desktop << Target::OneToOneCall << true << "bob" << true << false << kAsked << "Conference"
            << "Do you want to start a conference call?" << QStringList{"Cancel", "Conference"};
        QTest::newRow("contact onto a chat")
            << desktop << Target::OneToOneChat << false << "bob" << true << true << kAsked << "Chat room"
            << "Do you want to create a chat room?" << QStringList{"Cancel", "Chat"};
        // Questions about a group name the dropped contact, because the group already exists. For
        // a one-to-one chat the text speaks of creating a room instead.
        QTest::newRow("contact onto a group chat")
            << desktop << Target::GroupChat << false << "bob" << true << true << kAsked << "Chat room"
            << "Add Bob Example to chat room?" << QStringList{"Cancel", "Chat"};
        QTest::newRow("contact onto a group call")
            << desktop << Target::GroupCall << false << "bob" << true << true << kAsked << "Conference"
            << "Add Bob Example to conference call?" << QStringList{"Cancel", "Conference"};
        // With both a call and a chat on the target, this edition asks about the conference only.
        // The next row differs in the variant alone and offers Call and Chat side by side.
        QTest::newRow("contact onto a call with chat")
            << desktop << Target::OneToOneCallAndChat << false << "bob" << true << true << kAsked << "Conference"
            << "Do you want to start a conference call?" << QStringList{"Cancel", "Conference"};
        QTest::newRow("contact onto a call with chat, hosted edition")
            << ucaas << Target::OneToOneCallAndChat << false << "bob" << true << true << kAsked << "Conference"
            << "Add Bob Example to call or chat?" << QStringList{"Call", "Cancel", "Chat"};
    }
    void drop()
    {
        QFETCH(QString, variant);
        QFETCH(Target, target);
        QFETCH(bool, bobHasCall);
        QFETCH(QString, dragged);
        QFETCH(bool, contacts);
        QFETCH(bool, transfer);
        QFETCH(QString, outcome);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);

        // The session comes first, since building the target and translating names into ids both
        // go through it.
        openSession(variant);
        CommunicationSession* conversation = makeTarget(target);
        QVERIFY(conversation);
        if (bobHasCall)
            QVERIFY(bobsCall());
        const QString ids = idsOf(dragged);
        CommunicationsDragDropHandler handler(session(), transfer, nullptr);

        QCOMPARE(handler.checkDropAllowed(conversation, ids, contacts), outcome != kRefused);
        // Called for refused rows too: the handler has to apply the rules itself and not depend on
        // the caller having asked checkDropAllowed().
        handler.handleDropOnCommunication(conversation, ids, contacts);

        const QList<QVariantMap> added = TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
        if (outcome == kAdded) {
            QCOMPARE(added.size(), 1);
            QCOMPARE(added.first().value("jid").toString(), targetJid(target));
            // A drop that is added at once sends just the dragged ids, also for a one-to-one chat.
            // The target's own party is not put in front, as it is when a conference question is
            // answered.
            QCOMPARE(added.first().value("ids").toString(), ids);
            QVERIFY(boxes.isEmpty());
            return;
        }
        // For a question, nothing may be sent until the user has answered.
        QVERIFY(added.isEmpty());
        if (outcome == kRefused) {
            QVERIFY(boxes.isEmpty());
            return;
        }
        QCOMPARE(boxes.size(), 1);
        Dialogs::MessageWindow* question = boxes.first();
        QCOMPARE(question->windowTitle(), title);
        QCOMPARE(question->text(), text);
        QCOMPARE(question->getMessageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(TestSupport::buttonTexts(question, TestSupport::SortedTexts), buttons);
        // Cancel has the focus, so a key pressed right after the drop lands on the harmless button
        // and not on an action.
        QCOMPARE(question->focusWidget(), question->buttonBox()->button(QDialogButtonBox::Cancel));
    }

    // The dragged name is shown as it is written.
    void namesAreShownAsText()
    {
        openSession();
        QVERIFY(makeTarget(Target::OneToOneCall));
        // Zed needs a connected call of his own, because the transfer question, which contains his
        // name, is asked only when the dragged contact has one.
        QVERIFY(TestSupport::simulatedConversation(session(), jidOf("zed"),
                                                   {{"contact", jidOf("zed")}, {"call", kAudio}}, kConnected));
        CommunicationsDragDropHandler handler(session(), true, nullptr);
        handler.handleDropOnCommunication(session()->commsSessionController()->getSession(jidOf(kCarol)),
                                          idOf("zed"), true);
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* question = TestSupport::messageBoxes().first();
        QCOMPARE(question->text(),
                 QStringLiteral("Do you want to transfer Zed <b>Bold</b> to Carol Example or start a conference?"));
        // text() returns the source string whatever the format, so the tags in it prove nothing
        // about the display. The plain text format is what makes the label show them as
        // characters.
        QCOMPARE(question->getMessageLabel()->textFormat(), Qt::PlainText);
    }

    // The question goes when either call ends, and nobody is added.
    void questionClosesWithEitherCall_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("target's call") << kCarol;
        QTest::newRow("dragged call") << kBob;
    }
    void questionClosesWithEitherCall()
    {
        QFETCH(QString, ending);
        openSession();
        CommunicationSession* target = makeTarget(Target::OneToOneCall);
        QVERIFY(target);
        // lastCallId() changes with each new call, so the target's id has to be read before Bob's
        // call is made.
        const QString targetCall = TestSupport::simCalls().lastCallId();
        QVERIFY(bobsCall());
        const QString draggedCall = TestSupport::simCalls().lastCallId();
        CommunicationsDragDropHandler handler(session(), true, nullptr);
        handler.handleDropOnCommunication(target, idOf(kBob), true);
        // value(0) yields null when no box is open, so the next check fails cleanly instead of
        // reading past the list. The guarded pointer is needed because the box may be deleted when
        // it closes.
        QPointer<Dialogs::MessageWindow> question = TestSupport::messageBoxes().value(0);
        QVERIFY(question);
        // Waits until the box is really on screen. Without this, the later check that it is not
        // visible could pass before it was ever shown.
        QTRY_VERIFY(question->isVisible());

        TestSupport::simCalls().remoteHangUp(ending == kCarol ? targetCall : draggedCall);
        // The box may be either hidden or already deleted; both count as closed.
        QTRY_VERIFY(!question || !question->isVisible());
        // Closing by itself must not act as an answer, so neither adding nor transferring may have
        // been requested.
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());
    }

    // A chat target has no call to close the question: it goes with the target, and a button
    // pressed as the target goes adds nobody.
    void questionGoesWithTheTarget()
    {
        openSession();
        // Guarded so that the test can watch the client delete the conversation, which the end on
        // the server brings about later.
        QPointer<CommunicationSession> target = makeTarget(Target::GroupChat);
        QVERIFY(target);
        CommunicationsDragDropHandler handler(session(), true, nullptr);
        handler.handleDropOnCommunication(target, idOf(kBob), true);
        QPointer<Dialogs::MessageWindow> question = TestSupport::messageBoxes().value(0);
        QVERIFY(question);
        // Presses Chat from within the target's destruction, the moment at which a handler still
        // using a raw pointer would touch a dying object. The question is the context object, so
        // the connection ends with it and no click is made on a deleted box.
        connect(target.data(), &QObject::destroyed, question.data(),
                [question] { TestSupport::clickButton(question, QStringLiteral("Chat")); });

        TestSupport::simConversations().endConversation(kRoom);
        QTRY_VERIFY(!target);
        QTRY_VERIFY(!question || !question->isVisible());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
    }

    // Each answer reaches the service as its own requests; the question then goes.
    void answers_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<Target>("target");
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<bool>("bobHasCall");
        // Marks both conversations as already being added to a conference. Such a row must also
        // set bobHasCall, because the test then uses Bob's conversation without a null check.
        QTest::addColumn<bool>("merging");
        QTest::addColumn<QString>("button");
        // Requests expected, in order: "what" and the arguments checked. Names stand for
        // their contact ids ("ids") and addresses ("jid", "other", "conversation", "target",
        // "session").
        QTest::addColumn<QVariantList>("expected");

        const QString desktop = QStringLiteral("desktop");
        // Turning a one-to-one call into a conference names both people, the target's party first:
        // "carol,bob" and not just "bob".
        QTest::newRow("Conference")
            << desktop << Target::OneToOneCall << false << false << false << "Conference"
            << QVariantList{QVariantMap{{"what", "comms.addParticipants"}, {"jid", "carol"}, {"ids", "carol,bob"}}};
        // The room already has its members, so only the dropped contact is sent. kRoom is a full
        // address and is compared as it stands.
        QTest::newRow("Chat room")
            << desktop << Target::GroupChat << false << false << false << "Chat"
            << QVariantList{QVariantMap{{"what", "comms.addParticipants"}, {"jid", kRoom}, {"ids", "bob"}}};
        QTest::newRow("Call") << "ucaas" << Target::OneToOneCallAndChat << false << false << false << "Call"
                              << QVariantList{QVariantMap{
                                     {"what", "comms.addParticipants"}, {"jid", "carol"}, {"ids", "carol,bob"}}};
        // The request is checked by its number of contacts, Carol and Bob, and by the group flag.
        // Who ends up in the chat is checked at the end of answers().
        QTest::newRow("Chat") << "ucaas" << Target::OneToOneCallAndChat << false << false << false << "Chat"
                              << QVariantList{QVariantMap{{"what", "comms.createChat"}, {"contacts", 2}, {"group", true}}};
        // The two conversations are first linked to each other, Carol's with transferring false
        // and Bob's with true. Then Bob's conversation is transferred to Carol.
        QTest::newRow("Transfer")
            << desktop << Target::OneToOneCall << true << true << false << "Transfer"
            << QVariantList{QVariantMap{{"what", "comms.setCallTransferAssociatedSession"}, {"jid", "carol"},
                                        {"other", "bob"}, {"transferring", false}},
                            QVariantMap{{"what", "comms.setCallTransferAssociatedSession"}, {"jid", "bob"},
                                        {"other", "carol"}, {"transferring", true}},
                            QVariantMap{{"what", "comms.transferCall"}, {"conversation", "bob"}, {"target", "carol"}}};
        // A room has no party of its own: one id is no transfer.
        QTest::newRow("Transfer from a room") << desktop << Target::GroupCall << true << true << false << "Transfer"
                                              << QVariantList();
        // While both calls are being merged, each conversation is added to the conference under
        // its own address, and no addParticipants request may appear.
        QTest::newRow("Conference while merging")
            << desktop << Target::OneToOneCall << false << true << true << "Conference"
            << QVariantList{QVariantMap{{"what", "comms.addToConference"}, {"jid", "carol"}, {"session", "carol"}},
                            QVariantMap{{"what", "comms.addToConference"}, {"jid", "bob"}, {"session", "bob"}}};
        QTest::newRow("Cancel") << desktop << Target::OneToOneCall << true << true << false << "Cancel"
                                << QVariantList();
    }
    void answers()
    {
        QFETCH(QString, variant);
        QFETCH(Target, target);
        QFETCH(bool, transfer);
        QFETCH(bool, bobHasCall);
        QFETCH(bool, merging);
        QFETCH(QString, button);
        QFETCH(QVariantList, expected);

        openSession(variant);
        CommunicationSession* conversation = makeTarget(target);
        QVERIFY(conversation);
        CommunicationSession* bob = bobHasCall ? bobsCall() : nullptr;
        // A null pointer is accepted only in rows where Bob was not meant to have a call.
        QVERIFY(bob || !bobHasCall);
        if (merging) {
            TestSupport::simConversations().setAddingToConference(targetJid(target), true);
            TestSupport::simConversations().setAddingToConference(jidOf(kBob), true);
            // The flags are set on the server, so the drop has to wait until the client sees them
            // on both conversations.
            QTRY_VERIFY(conversation->isBeingAddedToConference() && bob->isBeingAddedToConference());
        }
        CommunicationsDragDropHandler handler(session(), transfer, nullptr);
        handler.handleDropOnCommunication(conversation, idOf(kBob), true);
        QPointer<Dialogs::MessageWindow> question = TestSupport::messageBoxes().value(0);
        QVERIFY(question);
        // Cleared once the question is open, so that everything counted below was caused by the
        // button.
        simService()->clearRequests();

        QVERIFY(TestSupport::clickButton(question, button));
        QTRY_VERIFY(!question || !question->isVisible());
        // Every kind is checked in every row, so a request that the row does not list fails on the
        // count. Cancel, for instance, expects zero of all five. Order is compared within one
        // kind, not between kinds.
        const QStringList kinds = {QStringLiteral("comms.addParticipants"), QStringLiteral("comms.createChat"),
                                   QStringLiteral("comms.transferCall"),
                                   QStringLiteral("comms.setCallTransferAssociatedSession"),
                                   QStringLiteral("comms.addToConference")};
        for (const QString& what : kinds) {
            QList<QVariantMap> wanted;
            for (const QVariant& entry : expected)
                if (entry.toMap().value("what").toString() == what)
                    wanted << entry.toMap();
            const QList<QVariantMap> seen = TestSupport::requestsNamed(what);
            // Equal sizes are required before the loop, which uses the index of the wanted entries
            // for the seen ones as well.
            QVERIFY2(seen.size() == wanted.size(), qPrintable(what));
            for (int i = 0; i < wanted.size(); ++i) {
                // Only the arguments a row lists are compared; a request may carry others.
                for (auto it = wanted[i].cbegin(); it != wanted[i].cend(); ++it) {
                    if (it.key() == QLatin1String("what"))
                        continue;
                    QString value = it.value().toString();
                    if (it.key() == QLatin1String("ids"))
                        value = idsOf(value);
                    else if (it.value().type() == QVariant::String && !value.contains(QLatin1Char('@')))
                        value = jidOf(value);
                    QCOMPARE(seen[i].value(it.key()).toString(), value);
                }
            }
        }
        // A chat asked for: the server makes a group chat of the target's party and the
        // dropped contact.
        if (!TestSupport::requestsNamed(QStringLiteral("comms.createChat")).isEmpty()) {
            QStringList members;
            // The server creates the chat after the request, so this polls. The assignment inside
            // the condition fetches the members anew on each try and keeps the last result for the
            // next check.
            QTRY_VERIFY(!(members = TestSupport::simOnlyGroupChatMembers()).isEmpty());
            QVERIFY2(members.contains(jidOf(kCarol), Qt::CaseInsensitive) && members.contains(jidOf(kBob), Qt::CaseInsensitive),
                     qPrintable(members.join(',')));
        }
    }

    // The adder holds its conversation guarded: once it is gone, or the question went, the
    // button adds nobody.
    void delayedAdd_data()
    {
        // What happens before the button's action runs: nothing, the question is aborted, or the
        // conversation is deleted.
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("adds");
        QTest::newRow("conversation there") << "" << true;
        QTest::newRow("question gone") << "abort" << false;
        QTest::newRow("conversation gone") << "delete" << false;
    }
    void delayedAdd()
    {
        QFETCH(QString, before);
        QFETCH(bool, adds);
        TestSupport::SignedIn signedIn;
        // Allocated on the heap because one row deletes it while the adder still exists.
        auto* target = new CommunicationSession(QStringLiteral("ada@example.test"));
        QPointer<CommunicationSession> guard = target;
        Utils::DelayedAddParticipant adder(target, QStringLiteral("4,5"));
        // Both spies are attached before the abort or the deletion, so that a signal sent by
        // either would be counted.
        QSignalSpy added(&adder, &Utils::DelayedAddParticipant::participantsAdded);
        QSignalSpy aborted(&adder, &Utils::DelayedAddParticipant::aborted);
        if (before == QLatin1String("abort"))
            adder.abort();
        else if (before == QLatin1String("delete"))
            delete target;

        adder.addParticipants();
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        QCOMPARE(requests.size(), adds ? 1 : 0);
        QCOMPARE(added.count(), adds ? 1 : 0);
        // aborted is sent once for an explicit abort. A conversation that disappears gives neither
        // signal; addParticipants() then simply does nothing.
        QCOMPARE(aborted.count(), before == QLatin1String("abort") ? 1 : 0);
        if (adds)
            QCOMPARE(requests.first().value("ids").toString(), QStringLiteral("4,5"));
        // Frees the conversation in the rows that kept it. Where it was deleted above, the guard
        // is null and deleting null has no effect.
        delete guard.data();
    }

private:
    // Declared before m_Session, so it is destroyed after it: the simulator has to outlive a
    // session that talks to it.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
};

QTEST_MAIN(TestCommunicationsDragDropHandler)

#include "tst_communications_drag_drop_handler.moc"
