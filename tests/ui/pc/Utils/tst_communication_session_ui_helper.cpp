/*
 * Checks the helper that turns a conversation into what the view shows: titles, participant lists,
 * state texts, menu entries, icons and video output. TitleSession wraps a fixture, fills its
 * contact list and makes conversations, and the helper under test comes from that fixture's
 * factory. Some tests build a helper from four null pointers instead, to show which answers need
 * no session and which turn out empty. Contacts arrive through the event loop, so a test has to
 * wait for them before it asks for a name.
 */
#include "Utils/communication_session_ui_helper.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "libqml/items/video_item.h"
#include "libqml/utils/style.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IVideoRenderer.h>
#include <Zelq/Presence/PresenceData.h>

#include <QCoreApplication>
#include <Zelq/Configuration/ConfigKey.h>

#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Zelq::Controllers::ChatType;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
using MenuActions = Utils::Actions::CommunicationsWindowMenuActions;

namespace {
// addPeople() turns the first five into contacts. Their names sort in the order of the constants,
// which makes the sorted lists below easy to follow. kCaller is never added, so his name has to
// come from the call itself.
const QString kAnn = QStringLiteral("ann.lee@people.invalid");
const QString kBob = QStringLiteral("bob.ray@people.invalid");
const QString kCid = QStringLiteral("cid.moe@people.invalid");
const QString kDee = QStringLiteral("dee.fox@people.invalid");
const QString kEve = QStringLiteral("eve.kim@people.invalid");
const QString kRoom = QStringLiteral("room@conference.people.invalid");
const QString kCaller = QStringLiteral("carl@people.invalid");
// Expected as the title of a service conversation that has no contact. It is set for the length of
// one test, so the result does not depend on the test program's own name.
const QString kAppName = QStringLiteral("Title Test Client");
// Stands for the service's codes in the rows; the test puts the enabler's codes in.
const QString kRetrieveCode = QStringLiteral("<retrieve code>");
// The real codes are known only once a session exists, while the rows are built before that;
// titles() swaps the placeholders in both the address and the expected title.
const QString kPullCode = QStringLiteral("<pull code>");

// The application name for the life of the object.
struct ApplicationNameGuard
{
    // Members are initialised before the constructor body runs, so this holds the old name by the
    // time the new one is set.
    const QString saved = QCoreApplication::applicationName();
    explicit ApplicationNameGuard(const QString& name) { QCoreApplication::setApplicationName(name); }
    ~ApplicationNameGuard() { QCoreApplication::setApplicationName(saved); }
};

// A signed-in session whose contacts hold the people of the fixture, with its factory's helper.
struct TitleSession
{
    // Owns the signed-in session and the factory, so the pointers handed out by the functions
    // below must not be used after this object is gone.
    TestSupport::ConversationFixture fixture;

    // The default argument makes this the constructor for a plain TitleSession. It leaves the
    // configuration empty and passes only the client variant.
    explicit TitleSession(const QString& variant = QString()) : fixture({}, variant) {}
    explicit TitleSession(const QMap<int, QVariant>& configuration) : fixture(configuration) {}

    // Adds the five people and waits until they can be looked up. It returns false when the wait
    // times out, so callers have to verify the result before they rely on a name.
    bool addPeople() const
    {
        const QList<QPair<QString, QString>> people = {
            {kAnn, "Ann Lee"}, {kBob, "Bob Ray"}, {kCid, "Cid Moe"}, {kDee, "Dee Fox"}, {kEve, "Eve Kim"}};
        for (const auto& person : people)
            TestSupport::simPeople().addContact({{"jid", person.first}, {"displayName", person.second}});
        // Waits for the last person added only, which relies on the contacts arriving in the order
        // in which they were added.
        return QTest::qWaitFor([this] { return contact(kEve) != nullptr; });
    }
    // Gives null both when there is no contacts manager and when the address is unknown, so it can
    // serve as the condition of a wait.
    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        const auto contacts = fixture.session()->contactsManager();
        return contacts ? contacts->getContactByJid(jid).Ptr() : nullptr;
    }
    Utils::CommunicationSessionUiHelper* helper() const
    {
        return fixture.factory()->getCommunicationSessionUiHelper();
    }
    Zelq::Actions::CallServicesEnabler* codes() const { return fixture.factory()->getCallServicesEnabler(); }
    // Searches the controller's sessions for an exact match of the address and gives null when
    // there is none.
    CommunicationSession* conversation(const QString& jid) const
    {
        for (CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == jid)
                return made;
        return nullptr;
    }
    // An empty result from the simulator means that nothing was created. That case and a session
    // missing from the controller both come back as null, so callers need to check one pointer
    // only.
    CommunicationSession* make(const QString& jid, const QVariantMap& opts) const
    {
        return TestSupport::simConversations().createConversation(jid, opts).isEmpty() ? nullptr : conversation(jid);
    }
};
} // namespace

// Data functions run for every test that has one, and each row gets a fresh session. Only the
// simulator is shared between the rows.
class TestCommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

private slots:
    // Has to run before the first TitleSession, whose fixture works on this simulator.
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // The line under a call's title, for every core call state and for numbers no state has.
    void callStateTexts_data()
    {
        // The table holds the states 0 to 12 and, for numbers outside them, -1, 13 and 99. These
        // last three must read as Disconnected, so an unexpected number still gives a text.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        const QString calling = QStringLiteral("Calling");
        const QString incoming = QStringLiteral("Incoming Call");
        const QString inCall = QStringLiteral("In a Call");
        const QString onHold = QStringLiteral("On Hold");
        const QString disconnected = QStringLiteral("Disconnected");
        // Several states share one text: 1, 4 and 11 read as Calling, and 7 to 10 all as On Hold.
        const QList<QPair<int, QString>> table = {
            {-1, disconnected}, {0, disconnected}, {1, calling},   {2, incoming}, {3, inCall},
            {4, calling},       {5, inCall},       {6, disconnected}, {7, onHold}, {8, onHold},
            {9, onHold},        {10, onHold},      {11, calling},  {12, incoming}, {13, disconnected},
            {99, disconnected}};
        for (const auto& row : table)
            QTest::addRow("state %d", row.first) << row.first << row.second;
    }
    void callStateTexts()
    {
        QFETCH(int, state);
        // Four null pointers are enough here, which shows that the text depends on the number
        // alone.
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        // QTEST compares with the named column of the current row, so the expected text needs no
        // QFETCH.
        QTEST(helper.getCallStateText(state), "text");
    }

    // Without a window manager no conversation has a window or a state object.
    void withoutWindowManager()
    {
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        // A bare conversation that belongs to no controller. It is enough here, as the questions
        // have to be answered without a window manager.
        Zelq::Controllers::CommunicationSession conversation(QStringLiteral("bob@example.test"));
        QVERIFY(!helper.isSessionInWin(&conversation));
        QVERIFY(!helper.getSessionUiData(&conversation));
        // A null conversation must be answered with false as well, not followed.
        QVERIFY(!helper.isSessionInWin(nullptr));
    }

    // A conversation's title by its kind, chat, room, ownership, edition and call.
    void titles_data()
    {
        // An address or title may hold a placeholder for a service code. The participants column
        // lists who joins after the conversation is made, in an order that differs from the sorted
        // one in the title.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<QStringList>("participants");
        QTest::addColumn<QString>("title");
        const int audio = CallBasePtr::Audio;
        // The signed-in user's own address. With it as the contact, a room reads "My Room" instead
        // of carrying the owner's name.
        const QString own = QStringLiteral("alice@kestrov.invalid");
        const QVariantMap groupChat{{"kind", "group"}, {"chat", true}};
        // Takes the first map by value, so groupChat stays as it is for the other rows. An entry
        // in the second map replaces one with the same key.
        auto with = [](QVariantMap map, const QVariantMap& more) {
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                map.insert(it.key(), it.value());
            return map;
        };
        const QStringList none;
        // Deliberately out of order. The title must sort the names, show the first three and count
        // the rest: five people give Ann, Bob and Cid and "+ 2 more".
        const QStringList five{kEve, kCid, kAnn, kDee, kBob};

        QTest::newRow("one-to-one chat") << "" << kAnn << QVariantMap{{"chat", true}} << none << "Ann Lee";
        QTest::newRow("call to a number") << "" << "5551234" << QVariantMap{{"call", audio}} << none << "5551234";
        QTest::newRow("call to the retrieve code") << "" << kRetrieveCode << QVariantMap{{"call", audio}} << none
                                                   << "Retrieve Parked Call";
        QTest::newRow("call to the pull code") << "" << kPullCode << QVariantMap{{"call", audio}} << none << "Pull Call";
        QTest::newRow("consultation call") << "" << kAnn << QVariantMap{{"call", audio}, {"associatedFirstCall", true}}
                                           << none << "Transfer Call: Ann Lee";
        // With an associated first call the transfer wording wins: the code is shown as dialled
        // and is not replaced by "Retrieve Parked Call" as in the row without one.
        QTest::newRow("consultation call to the retrieve code")
            << "" << kRetrieveCode << QVariantMap{{"call", audio}, {"associatedFirstCall", true}} << none
            << "Transfer Call: " + kRetrieveCode;
        QTest::newRow("own room") << "" << kRoom << QVariantMap{{"kind", "myRoom"}, {"contact", own}} << none << "My Room";
        QTest::newRow("another user's room") << "" << kRoom << QVariantMap{{"kind", "myRoom"}, {"contact", kAnn}}
                                             << none << "Room (Ann Lee)";
        // The same room as in the row before, but the meeting edition shows the owner's name
        // without the "Room" wording.
        QTest::newRow("another user's room, meeting edition")
            << "ondrel" << kRoom << QVariantMap{{"kind", "myRoom"}, {"contact", kAnn}} << none << "Ann Lee";
        QTest::newRow("room named by its chat")
            << "" << kRoom << QVariantMap{{"kind", "myRoom"}, {"chat", true}, {"roomName", "Standup"}} << none
            << "Room (Standup)";
        // With a chat but no room name and no owner, the address takes the place of the name.
        QTest::newRow("room known by its address") << "" << kRoom << QVariantMap{{"kind", "myRoom"}, {"chat", true}}
                                                   << none << "Room (" + kRoom + ")";
        // With neither chat nor owner there is nothing to name the room by, and the title is empty
        // rather than the address.
        QTest::newRow("room without chat or owner") << "" << kRoom << QVariantMap{{"kind", "myRoom"}} << none << "";
        QTest::newRow("group's subject") << "" << kRoom << with(groupChat, {{"subject", "Planning"}}) << none
                                         << "Planning";
        // Owning a group adds a suffix to whatever the title is, be it a subject, the plain word
        // "Group" or, further down, "Chat".
        QTest::newRow("owned group's subject") << "" << kRoom << with(groupChat, {{"subject", "Planning"}, {"owner", true}})
                                               << none << "Planning (Owner)";
        QTest::newRow("group without subject") << "" << kRoom << groupChat << none << "Group";
        QTest::newRow("owned group without subject") << "" << kRoom << with(groupChat, {{"owner", true}}) << none
                                                     << "Group (Owner)";
        QTest::newRow("group without chat") << "" << kRoom << QVariantMap{{"kind", "group"}} << none << "Group";
        // An incoming broadcast is named after the contact who sent it, an outgoing one after the
        // people who receive it.
        QTest::newRow("broadcast from a contact")
            << "" << kRoom << with(groupChat, {{"chatType", int(ChatType::EGroupAlertIncoming)}, {"contact", kBob}})
            << none << "Broadcast (Bob Ray)";
        QTest::newRow("broadcast from nobody") << "" << kRoom
                                               << with(groupChat, {{"chatType", int(ChatType::EGroupAlertIncoming)}})
                                               << none << "Broadcast";
        // The three join as Cid, Ann and Bob but are listed by name. Exactly three fit, so no
        // count follows.
        QTest::newRow("broadcast to three")
            << "" << kRoom << with(groupChat, {{"chatType", int(ChatType::EGroupAlertOutgoing)}})
            << QStringList{kCid, kAnn, kBob} << "Broadcast (Ann Lee, Bob Ray, Cid Moe)";
        QTest::newRow("broadcast to nobody") << "" << kRoom
                                             << with(groupChat, {{"chatType", int(ChatType::EGroupAlertOutgoing)}})
                                             << none << "Broadcast";
        // Five participants are two more than the list shows, hence "+ 2 more".
        QTest::newRow("alias chat with five")
            << "" << kRoom << with(groupChat, {{"chatType", int(ChatType::EGroupAlias)}}) << five
            << "Chat (Ann Lee, Bob Ray, Cid Moe, + 2 more)";
        QTest::newRow("owned alias chat without participants")
            << "" << kRoom << with(groupChat, {{"chatType", int(ChatType::EGroupAlias)}, {"owner", true}}) << none
            << "Chat (Owner)";
        // The contact is known here, yet the subject is used, unlike in the plain one-to-one chat
        // of the first row.
        QTest::newRow("one-to-one broadcast chat")
            << "" << kAnn << QVariantMap{{"chat", true}, {"broadcast", true}, {"subject", "News"}} << none << "News";
        QTest::newRow("service's own conversation with a contact")
            << "" << kAnn << QVariantMap{{"kind", "system"}} << none << "Ann Lee";
        // The address belongs to no contact, so the title falls back to the application name that
        // the test sets.
        QTest::newRow("service's own conversation") << "" << "notices@people.invalid" << QVariantMap{{"kind", "system"}}
                                                    << none << kAppName;
    }
    // Creates the conversation a row describes, lets the participants join, and asks for the title
    // through both overloads.
    void titles()
    {
        QFETCH(QString, variant);
        QFETCH(QString, jid);
        QFETCH(QVariantMap, opts);
        QFETCH(QStringList, participants);
        // Declared before the session, so the old name comes back only after the session has been
        // destroyed.
        ApplicationNameGuard appName(kAppName);
        TitleSession session(variant);
        QVERIFY(session.addPeople());
        const QString retrieve = session.codes()->getRetrieveCallParkCode();
        const QString pull = session.codes()->getCallPullCode();
        // If a code were empty or both were equal, the rows for the two codes could not be told
        // apart from an ordinary number.
        QVERIFY(!retrieve.isEmpty() && !pull.isEmpty() && retrieve != pull);
        // Only the two placeholders are exchanged; any other address goes through unchanged.
        const QString dialled = jid == kRetrieveCode ? retrieve : jid == kPullCode ? pull : jid;
        // A call's party is the address dialled.
        if (opts.contains("call") && !opts.contains("contact"))
            opts.insert("contact", dialled);
        CommunicationSession* conversation = session.make(dialled, opts);
        QVERIFY(conversation);
        // The participants join after the conversation exists, so the title is formed from the
        // live list and not from the creation options.
        for (const QString& participant : participants)
            TestSupport::simConversations().participantJoins(dialled, participant);
        QFETCH(QString, title);
        // Does nothing in rows without the placeholder. In the transfer row it turns "Transfer
        // Call: <retrieve code>" into the text with the real code.
        title.replace(kRetrieveCode, retrieve);
        // The cast picks the overload that takes a QObject. The call without a cast further down
        // picks the one for a conversation, and both must agree.
        QCOMPARE(session.helper()->getFormCommunicationTitle(static_cast<QObject*>(conversation)), title);
        // Native callers get the same title.
        QCOMPARE(session.helper()->getFormCommunicationTitle(conversation), title);
    }

    // A cloud chat cannot be named in this client: it logs and reads as a group.
    void cloudChatTitle_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("title");
        QTest::newRow("member") << false << "Group";
        QTest::newRow("owner") << true << "Group (Owner)";
    }
    void cloudChatTitle()
    {
        QFETCH(bool, owner);
        TitleSession session;
        // The subject is set only to show that it is not used: the expected title is "Group" even
        // though a subject exists.
        CommunicationSession* conversation = session.make(
            kRoom, {{"kind", "group"}, {"chat", true}, {"chatType", int(ChatType::EPluvoChat)}, {"owner", owner},
                    {"subject", "Ignored"}});
        QVERIFY(conversation);
        // The capture starts once the conversation exists, so the line searched for below has to
        // come from forming the title.
        TestSupport::LogCapture log;
        QTEST(session.helper()->getFormCommunicationTitle(conversation), "title");
        QVERIFY(log.lines().contains(
            "4|AppLogger|Can't get communication title for Pluvo Chat when Pluvo isn't enabled."));
    }

    // Calls of an executive: the assistant's incoming call and the call placed for the executive.
    void executiveTitles()
    {
        TitleSession session;
        // Only Bob is added. Ann stays unknown in this session, which is why the outgoing title
        // below shows her address and not her name.
        TestSupport::simPeople().addContact({{"jid", kBob}, {"displayName", "Bob Ray"}});
        QVERIFY(QTest::qWaitFor([&session] { return session.contact(kBob) != nullptr; }));
        Zelq::MediaEngine::CallControllerBase* calls = session.fixture.session()->callController();
        // The caller's name comes from the call, and the executive from the diversion, an address
        // with a "sip:" prefix that has to be matched to the contact Bob.
        TestSupport::simCalls().incomingCall(kCaller,
                                             {{"executive", true}, {"fromName", "Carl"}, {"diversion", "sip:" + kBob}});
        // The call comes in through the event loop, so the controller may not know it at once.
        QVERIFY(QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }));
        // The test did not create this conversation itself, so it finds it by the call.
        CommunicationSession* incoming =
            session.fixture.session()->commsSessionController()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(incoming);
        // The title joins the name from the call, the part of the address before the "@" and the
        // executive's display name: "Carl", "carl" and "Bob Ray".
        QCOMPARE(session.helper()->getFormCommunicationTitle(incoming), QStringLiteral("Carl (carl) is calling for Bob Ray"));

        // The executive has to be set before the call is made, so that the outgoing call can be
        // tied to Bob.
        session.fixture.session()->getExecutiveHandler()->setExecutiveCallContact(session.contact(kBob));
        CommunicationSession* outgoing = session.make(kAnn, {{"call", int(CallBasePtr::Audio)}, {"executive", true}, {"contact", kAnn}});
        QVERIFY(outgoing);
        QCOMPARE(session.helper()->getFormCommunicationTitle(outgoing), QStringLiteral("ann.lee@people.invalid on behalf of Bob Ray"));
    }

    // Without a session's contacts or a conversation there is no title.
    void titleWithoutContacts()
    {
        // Without contacts the helper must return an empty title, even though the conversation has
        // an address it could have shown.
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        CommunicationSession conversation(kAnn);
        QVERIFY(helper.getFormCommunicationTitle(&conversation).isEmpty());
        TitleSession session;
        // The QObject overload can be given any object. The helper itself serves here as one that
        // is not a conversation, and the answer must be empty.
        QVERIFY(session.helper()->getFormCommunicationTitle(static_cast<QObject*>(session.helper())).isEmpty());
    }

    // Names and pictures by chat address and cloud identifier.
    void namesFromAddresses()
    {
        TitleSession session;
        QVERIFY(session.addPeople());
        // The identifier goes in under the key "31", and its value is what getContactNameFromUid()
        // is asked for below. The address has a different text, so a match cannot come from there.
        TestSupport::simPeople().addContact({{"jid", "uid.owner@people.invalid"}, {"displayName", "Uma Id"},
                                             {"31", "uid-42"}});
        QVERIFY(QTest::qWaitFor([&session] { return session.contact("uid.owner@people.invalid") != nullptr; }));
        Utils::CommunicationSessionUiHelper* helper = session.helper();
        QCOMPARE(helper->getDisplayNameFromJid(kAnn), QStringLiteral("Ann Lee"));
        // An unknown address gives an empty name; it is up to the caller to fall back to the
        // address.
        QVERIFY(helper->getDisplayNameFromJid(QStringLiteral("nobody@people.invalid")).isEmpty());
        QCOMPARE(helper->getContactNameFromUid(QStringLiteral("uid-42")), QStringLiteral("Uma Id"));
        QVERIFY(helper->getContactNameFromUid(QStringLiteral("uid-0")).isEmpty());
        QVERIFY(helper->getAvatarIdFromJid(QStringLiteral("nobody@people.invalid")).isEmpty());
        // Compared with what the contact's presence holds, since the identifier itself is not
        // fixed by the test.
        QCOMPARE(helper->getAvatarIdFromJid(kAnn), session.contact(kAnn)->getPresence()->getAvatarId());
    }

    // The participant summary from chat addresses: sorted, at most three names and the rest counted.
    void participantList_data()
    {
        // The lists are given out of order, so the rows also check the sorting.
        QTest::addColumn<QStringList>("jids");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << QStringList() << "";
        // An unknown address is left out completely: it is neither shown nor counted among the
        // rest.
        QTest::newRow("unknown addresses skipped") << QStringList{"x@people.invalid", kBob} << "Bob Ray";
        QTest::newRow("three") << QStringList{kCid, kAnn, kBob} << "Ann Lee, Bob Ray, Cid Moe";
        // The count is the number of people minus the three shown, so four give "+ 1 more" and
        // five "+ 2 more".
        QTest::newRow("four") << QStringList{kDee, kCid, kAnn, kBob} << "Ann Lee, Bob Ray, Cid Moe, + 1 more";
        QTest::newRow("five") << QStringList{kEve, kDee, kCid, kAnn, kBob} << "Ann Lee, Bob Ray, Cid Moe, + 2 more";
    }
    void participantList()
    {
        QFETCH(QStringList, jids);
        TitleSession session;
        QVERIFY(session.addPeople());
        QTEST(session.helper()->formParticipantList(jids), "list");
    }

    // The title of a new space: the first words of the first two names and the others counted.
    void chatTitleFromParticipants_data()
    {
        // Unlike the participant list, this title keeps the order given: Cid comes before Ann. A
        // single contact gives no title at all.
        QTest::addColumn<QStringList>("jids");
        QTest::addColumn<QString>("title");
        QTest::newRow("one") << QStringList{kAnn} << "";
        QTest::newRow("two") << QStringList{kAnn, kBob} << "Ann + Bob + 1 other(s)";
        // The number is one less than the contacts found, so three contacts give 2 and the two in
        // the row before give 1.
        QTest::newRow("three") << QStringList{kCid, kAnn, kBob} << "Cid + Ann + 2 other(s)";
        QTest::newRow("a missing contact skipped") << QStringList{kAnn, "x@people.invalid", kBob}
                                                   << "Ann + Bob + 1 other(s)";
        // The name starts with spaces and holds a tag. The first word is "<b>", taken after the
        // leading spaces, and it must come out escaped so that it cannot act as markup in the
        // title.
        QTest::newRow("names escaped") << QStringList{"tag@people.invalid", kAnn} << "&lt;b&gt; + Ann + 1 other(s)";
    }
    void chatTitleFromParticipants()
    {
        QFETCH(QStringList, jids);
        TitleSession session;
        QVERIFY(session.addPeople());
        TestSupport::simPeople().addContact({{"jid", "tag@people.invalid"}, {"displayName", "  <b>  Bold"}});
        // addPeople() waited only for its own five, so this extra contact needs a wait of its own.
        QVERIFY(QTest::qWaitFor([&session] { return session.contact("tag@people.invalid") != nullptr; }));
        // An unknown address puts a null contact in the list. That is intended: the helper has to
        // skip it, which the missing-contact row checks.
        QList<Zelq::Contacts::ContactPtr> contacts;
        for (const QString& jid : jids)
            contacts << Zelq::Contacts::ContactPtr(session.contact(jid));
        QTEST(session.helper()->formChatTitleFromParticipants(contacts), "title");
    }

    // The record entry's icon follows the call's recording state and the recording mode.
    void recordingIcons_data()
    {
        // A state of -1 and a mode of 0 mean that the test sets nothing and takes the call as it
        // was created.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("recordingState");
        QTest::addColumn<int>("recordMode");
        QTest::addColumn<QString>("icon");
        const int start = MenuActions::ActionCallRecordStart;
        const int stop = MenuActions::ActionCallRecordStop;
        const QString record = "windows/ActiveCommunications/record_call.png";
        const QString pause = "windows/ActiveCommunications/pause_recording.png";
        const QString resume = "windows/ActiveCommunications/resume_recording.png";
        const QString stopIcon = "windows/ActiveCommunications/stop_recording.png";
        // The mode matters only while nothing is being recorded: states -1 and 0 show the record
        // icon, but with mode 3 the pause icon. State 2 gives resume with mode 0, and an unknown
        // state gives record even with mode 3.
        QTest::newRow("not available") << start << -1 << 0 << record;
        QTest::newRow("not available, on demand with pause") << start << -1 << 3 << pause;
        QTest::newRow("stopped") << start << 0 << 5 << record;
        QTest::newRow("stopped, on demand with pause") << start << 0 << 3 << pause;
        QTest::newRow("recording") << start << 1 << 3 << pause;
        QTest::newRow("paused") << start << 2 << 0 << resume;
        QTest::newRow("unknown state") << start << 7 << 3 << record;
        QTest::newRow("stop entry") << stop << 1 << 0 << stopIcon;
        // An entry that has nothing to do with recording gets an empty path, not a default icon.
        QTest::newRow("other entry") << int(MenuActions::ActionHoldCall) << 1 << 0 << "";
    }
    void recordingIcons()
    {
        QFETCH(int, action);
        QFETCH(int, recordingState);
        QFETCH(int, recordMode);
        QFETCH(QString, icon);
        TitleSession session;
        CommunicationSession* conversation = session.make(kAnn, {{"call", int(CallBasePtr::Audio)}});
        QVERIFY(conversation && conversation->getCall());
        if (recordingState != -1)
            TestSupport::simCalls().setRecordingState(kAnn, recordingState);
        if (recordMode)
            TestSupport::simConversations().setRecordingMode(kAnn, recordMode);
        // Makes sure the call really is in the state the row asks for. In the rows with -1 it also
        // shows that this is what a new call reports.
        QCOMPARE(conversation->getCall()->getRecordingState(), recordingState);
        // An empty icon stays empty, so that the prefix alone is never expected.
        const QString expected = icon.isEmpty() ? icon : Providers::BrandedImageProvider::instance()->pathPrefix() + icon;
        // The helper needs a menu to work with, but the icon comes from the call and the mode, so
        // the menu can be built without contacts, controller or state object.
        MenuActions menu(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(), nullptr, nullptr, nullptr);
        const QString shown = session.helper()->getCallActionIcon(&menu, conversation, action);
        QCOMPARE(shown, expected);
        if (!shown.isEmpty()) {
            // The branded images provider draws it.
            QML::Style style(true);
            const QString id = shown.mid(QStringLiteral("image://%1/").arg(Providers::BrandedImageProvider::id()).size());
            // A matching path does not prove that the picture exists, so the provider is asked to
            // load it.
            QVERIFY(!Providers::BrandedImageProvider::instance()->requestImage(id, nullptr, QSize()).isNull());
        }
    }
    // A conversation with a chat but no call has no recording state, and the icon must be empty
    // even for the start entry.
    void recordingIconWithoutCall()
    {
        TitleSession session;
        CommunicationSession* conversation = session.make(kAnn, {{"chat", true}});
        QVERIFY(conversation);
        MenuActions menu(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(), nullptr, nullptr, nullptr);
        QVERIFY(session.helper()->getCallActionIcon(&menu, conversation, MenuActions::ActionCallRecordStart).isEmpty());
    }

    // The call menu's entries: by type, and the transfer and conference sub-menus.
    void callMenu()
    {
        // The transfer entries exist only where the configuration offers transfers.
        TitleSession session(QMap<int, QVariant>{{Zelq::Configuration::KTransferToMenu, true}});
        QVERIFY(session.addPeople());
        Utils::CommunicationSessionUiHelper* helper = session.helper();
        {
            // The inner block ends the capture right after the null-menu call, so later log output
            // is not mixed in.
            TestSupport::LogCapture log;
            QVERIFY(!helper->getCallMenuAction(nullptr, MenuActions::ActionHoldCall));
            QVERIFY(log.lines().contains(
                "4|AppLogger|menuActions failed. Returning from failed assertion with return value"));
        }
        Utils::CommunicationSessionUiData* uiData = session.fixture.simulated(kAnn, {{"call", int(CallBasePtr::Audio)}});
        QVERIFY(uiData);
        CommunicationSession* own = session.fixture.simulatedSession();
        // A second call is needed, since the transfer and conference menus offer the user's other
        // calls as targets.
        QVERIFY(session.make(kBob, {{"call", int(CallBasePtr::Audio)}}));
        TestSupport::simCalls().setCallState(kAnn, CallBasePtr::Connected);
        TestSupport::simCalls().setCallState(kBob, CallBasePtr::Connected);
        // Both calls must be active before the menus are asked for; the state changes may take a
        // turn of the event loop to arrive.
        QTRY_VERIFY(own->callActive() && session.conversation(kBob)->callActive());
        MenuActions menu(session.fixture.session()->contactsManager(), session.fixture.session()->commsSessionController(),
                         uiData, nullptr);
        QCOMPARE(helper->getCallMenuAction(&menu, MenuActions::ActionHoldCall), menu.getAction(MenuActions::ActionHoldCall));
        // The comparison above would also pass with two null pointers, so the entry is checked to
        // exist.
        QVERIFY(helper->getCallMenuAction(&menu, MenuActions::ActionHoldCall));
        // Without a record sub-menu the record entry is the menu's own (none here).
        QVERIFY(!helper->getCallMenuAction(&menu, MenuActions::ActionCallRecordStart));

        const QVariantList transfer = helper->getCallSubMenu(&menu, own, MenuActions::ActionTransferCall);
        // One entry for Bob's call and one for a new target make two. Ann's own call is not
        // offered as a target for itself.
        QCOMPARE(transfer.size(), 2);
        QCOMPARE(qobject_cast<QAction*>(transfer.at(0).value<QObject*>())->text(), QStringLiteral("Bob Ray"));
        QCOMPARE(transfer.last().value<QObject*>(), menu.getAction(MenuActions::ActionTransferCallNew));
        const QVariantList conference = helper->getCallSubMenu(&menu, own, MenuActions::ActionAddParticipants);
        QCOMPARE(conference.size(), 2);
        // The conference menu is built the same way, with its own entry for a new participant at
        // the end.
        QCOMPARE(conference.last().value<QObject*>(), menu.getAction(MenuActions::ActionAddParticipantsNew));
        // Choosing the target asks the controller to transfer the call to it.
        simService()->clearRequests();
        // Triggering the entry must lead to exactly one request, and the target must be Bob's
        // address, not the address of the call being transferred.
        qobject_cast<QAction*>(transfer.at(0).value<QObject*>())->trigger();
        const QList<QVariantMap> asked = TestSupport::requestsNamed(QStringLiteral("comms.handleActionWithId"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().value(QStringLiteral("id")).toInt(), int(Zelq::Actions::Action::CallTransferTo));
        QCOMPARE(asked.first().value(QStringLiteral("target")).toString(), kBob);

        // Three ways to get an empty list: a record sub-menu that does not exist here, an entry
        // without a sub-menu, and a null menu.
        QVERIFY(helper->getCallSubMenu(&menu, own, MenuActions::ActionCallRecordSubmenu).isEmpty());
        QVERIFY(helper->getCallSubMenu(&menu, own, MenuActions::ActionHoldCall).isEmpty());
        QVERIFY(helper->getCallSubMenu(nullptr, own, MenuActions::ActionTransferCall).isEmpty());
    }

    // Video: a video item's renderer is bound to the call; any other item detaches it.
    void videoRenderer_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local") << true;
        QTest::newRow("remote") << false;
    }
    // Binds a renderer, detaches it, binds it again, tries a share that has to be refused, and
    // finally resets. The renderer's test pattern shows at each step whether it is bound.
    void videoRenderer()
    {
        QFETCH(bool, local);
        TitleSession session;
        Utils::CommunicationSessionUiData* uiData = session.fixture.simulated(kAnn, {{"call", int(CallBasePtr::Video)}});
        QVERIFY(uiData);
        CommunicationSession* conversation = session.fixture.simulatedSession();
        QVERIFY(conversation && conversation->getCall());
        // The call is connected before the remote video starts, and this is done in both rows,
        // also for the local picture.
        TestSupport::simCalls().setCallState(kAnn, CallBasePtr::Connected);
        TestSupport::simCalls().startRemoteVideo(conversation->getCall()->serverId());
        QML::VideoItem video;
        // The item gives its renderer in a general form, and the cast reaches the interface that
        // tells whether the pattern runs.
        auto* renderer = qobject_cast<Zelq::MediaEngine::IVideoRenderer*>(video.renderer());
        QVERIFY(renderer);
        session.helper()->setVideoRenderer(local, &video, conversation);
        // The picture may take a moment to start, so this polls. The detaching below is checked
        // without waiting and has to work at once.
        QTRY_VERIFY(renderer->testPatternRunning());
        // A plain item has no renderer, so passing it is the way to detach the one bound before.
        QQuickItem plain;
        session.helper()->setVideoRenderer(local, &plain, conversation);
        QVERIFY(!renderer->testPatternRunning());

        session.helper()->setVideoRenderer(local, &video, conversation);
        QTRY_VERIFY(renderer->testPatternRunning());
        {
            TestSupport::LogCapture log;
            // The last argument asks for a share, which this client refuses with a log line. The
            // refusal must leave the existing binding alone, as the check after the block shows.
            session.helper()->setVideoRenderer(local, &plain, conversation, true);
            QVERIFY(log.lines().contains("4|AppLogger|Can't set video renderer for Pluvo share when Pluvo isn't enabled."));
        }
        QVERIFY(renderer->testPatternRunning());
        // The conversation state drops both renderers.
        uiData->resetVideoRenderers();
        // One call without arguments has to work in both rows, so it must release the local as
        // well as the remote renderer.
        QVERIFY(!renderer->testPatternRunning());
    }

private:
    // Holds the simulator from initTestCase() to cleanupTestCase(); each TitleSession is a local
    // and ends well before it.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

// Creates the GUI application that the image and video tests need before the test object runs.
QTEST_MAIN(TestCommunicationSessionUiHelper)
#include "tst_communication_session_ui_helper.moc"
