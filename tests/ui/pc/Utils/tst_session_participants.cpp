/*
 * Checks how CommunicationSessionUiData shows and changes the people in a conversation:
 * participant models, conference errors, adding and inviting, contact actions, the meeting method,
 * muting, and closing the contact card. The tests feed events in through the simulated
 * conversations or the Service, act on the UI object, and read the result from its getters, its
 * signals or the recorded requests. Requests are read as a growing list: a test notes its size
 * before acting and examines only what came after. One simulator serves the whole run, while each
 * test builds its own fixture.
 */
#include "Utils/communication_session_ui_data.h"

#include <conversation_fixture.h>
#include <sandboxed_sim.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <variant_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::CommunicationSessionUiData;
using Zelq::Simulation::Service;

namespace {
// Key 96, given to the fixture as a configuration override, so it is in force before the
// conversation is built.
constexpr int kConferenceControlForOwners = 96;
const QString kRoom = QStringLiteral("room@conference.example.test");
const QString kOwnAddress = QStringLiteral("alice@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kStranger = QStringLiteral("stranger@example.test");
const QString kPlanningRoom = QStringLiteral("product-planning@conference.kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kMara = QStringLiteral("mara.gallowmere@kestrov.invalid");
const QString kSven = QStringLiteral("sven.jorvane@kestrov.invalid");
const QString kWim = QStringLiteral("wim.brackwood@kestrov.invalid");
const QString kGroup = QStringLiteral("group");

// Sets both options each time, so a conversation has chat explicitly switched off unless the
// caller asks for it.
QVariantMap kind(const QString& kind, bool chat = false)
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), chat}};
}

// Returns the requests recorded so far under this name. Callers cut off those that were there
// before their own action with mid(before).
QList<QVariantMap> addedParticipants() { return TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")); }

// Finds a participant by the contact's IM address, ignoring case. Participants without a contact
// are passed over, so they cannot be found this way. The result is null when nobody matches, which
// callers must check.
Zelq::Data::CommsSessionParticipant* participantAt(Zelq::Controllers::CommunicationSession* session, const QString& jid)
{
    for (Zelq::Data::CommsSessionParticipant* participant : session->getParticipants()->getParticipants())
        if (participant->getContact() && participant->getContact()->getImAddress().compare(jid, Qt::CaseInsensitive) == 0)
            return participant;
    return nullptr;
}
} // namespace

class TestSessionParticipants : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

    // Gives -1 for an address that has no contact, so a failed lookup can be told apart from an id
    // in the comparisons below.
    int contactId(TestSupport::ConversationFixture& fixture, const QString& jid) const
    {
        Zelq::Contacts::ContactPtr contact = fixture.session()->contactsManager()->getContactByJid(jid);
        return contact ? contact->getId() : -1;
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // Follows four models over the same participants through joins, a guest request, reader flags
    // and a leave, and checks that their row counts stay in step.
    void modelsFollowTheParticipants()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, true));
        QVERIFY(data);
        QAbstractItemModel* models[] = {data->getParticipants(), data->getGroupedParticipants(),
                                        data->getParticipantsSortedNoGroup(), data->getParticipantsReaderFilter()};
        for (QAbstractItemModel* model : models)
            QVERIFY(model);
        for (const QString& who : {kHugo, kInes, kStranger})
            TestSupport::simConversations().participantJoins(kRoom, who);
        // A guest who is only asking to be let in takes a row as well: the three joins and this
        // request make the 4 expected below.
        TestSupport::simConversations().guestRequest(kRoom, QStringLiteral("Guest Gil"));
        // The reader filter holds just the marked participants, so it has 1 row now and 2 once
        // Hugo is marked as well.
        TestSupport::simConversations().setParticipantReader(kRoom, kInes, true);

        // Each tester checks its model when it is created and again on every change the model
        // signals, and reports through Qt Test. The vector is declared after the fixture and so
        // destroyed first, while the models still exist.
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (QAbstractItemModel* model : models)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
        QCOMPARE(data->getParticipants()->rowCount(), 4);
        QCOMPARE(data->getParticipantsSortedNoGroup()->rowCount(), 4);
        QCOMPARE(data->getParticipantsReaderFilter()->rowCount(), 1);
        QVERIFY(data->getParticipantSelectionHandler());
        QVERIFY(data->getParticipantActions());

        // Changes after the testers are attached.
        TestSupport::simConversations().participantLeaves(kRoom, kStranger, 0);
        TestSupport::simConversations().setParticipantReader(kRoom, kHugo, true);
        // The stranger's leaving takes the list from 4 to 3, and the reader filter grows from 1 to
        // 2 as Hugo is marked.
        QCOMPARE(data->getParticipants()->rowCount(), 3);
        QCOMPARE(data->getParticipantsReaderFilter()->rowCount(), 2);
        // Sorting again must neither lose nor double a row; the attached testers also watch the
        // signals the models send meanwhile.
        data->primarySortFieldChanged();
        QCOMPARE(data->getParticipantsSortedNoGroup()->rowCount(), 3);
    }

    void conferenceErrorTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("dismiss") << 0 << "Dismiss participant failed";
        QTest::newRow("lock") << 1 << "Lock conference failed";
        QTest::newRow("unlock") << 2 << "Unlock conference failed";
        QTest::newRow("mute") << 3 << "Mute participant failed";
        QTest::newRow("unmute") << 4 << "Unmute participant failed";
        // A type without a text of its own still raises the signal, with an empty error.
        QTest::newRow("other") << 5 << "";
    }
    void conferenceErrorTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        TestSupport::ConversationFixture fixture;
        // The user's own personal room follows its conference's errors.
        QVariantMap opts = kind(QStringLiteral("myRoom"), true);
        // Ownership is what makes the personal room follow its conference;
        // conferenceErrorsFollowedFor has the row where it is missing.
        opts.insert(QStringLiteral("owner"), true);
        CommunicationSessionUiData* data = fixture.simulated(kRoom, opts);
        QVERIFY(data);
        // The error starts out empty. The row for type 5 therefore ends with the text it began
        // with, and only the signal count shows that the report arrived.
        QVERIFY(data->getMeetMeError().isEmpty());
        QSignalSpy changed(data, &CommunicationSessionUiData::meetMeErrorChanged);
        Service::instance()->reportConferenceError(kRoom, type);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(data->getMeetMeError(), text);
    }

    // Only the owner's conference is followed, and only with configuration 96 outside the
    // own personal room.
    void conferenceErrorsFollowedFor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("ownerControl");
        QTest::addColumn<bool>("followed");
        // The three group rows differ only in ownership and the key: both must be true, and taking
        // away either one stops the errors.
        QTest::newRow("group, owner, key 96") << kGroup << true << true << true;
        QTest::newRow("group, owner") << kGroup << true << false << false;
        QTest::newRow("group, member, key 96") << kGroup << false << true << false;
        // The counterpart, the user's own personal room without an override for key 96, is covered
        // by conferenceErrorTexts, which expects the signal.
        QTest::newRow("someone else's room") << QStringLiteral("myRoom") << false << false << false;
    }
    void conferenceErrorsFollowedFor()
    {
        QFETCH(QString, kind);
        QFETCH(bool, owner);
        QFETCH(bool, ownerControl);
        QFETCH(bool, followed);
        TestSupport::ConversationFixture fixture({{kConferenceControlForOwners, ownerControl}});
        // The fetched local variable hides the helper of the same name, hence the leading "::".
        QVariantMap opts = ::kind(kind, true);
        opts.insert(QStringLiteral("owner"), owner);
        CommunicationSessionUiData* data = fixture.simulated(kRoom, opts);
        QVERIFY(data);
        QSignalSpy changed(data, &CommunicationSessionUiData::meetMeErrorChanged);
        // Type 1 has a text, so a conversation that follows the conference has a real change to
        // announce, and the signal count alone tells whether it listens.
        Service::instance()->reportConferenceError(kRoom, 1);
        QCOMPARE(changed.count(), followed ? 1 : 0);
    }

    // The expected ids: -2 a new contact of the manager, -1 nothing added.
    void addParticipantByAddress_data()
    {
        // The column "listed" is read only in rows that are added without a new contact; the other
        // rows leave it empty.
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("newContact");
        QTest::newRow("listed contact") << kHugo << kHugo << true << false;
        // The user's own address is handled like an ad-hoc one and gets a contact made for it, not
        // the id 0 or that of a listed person.
        QTest::newRow("own address") << kOwnAddress << QString() << true << true;
        // The request repeats the text as it was typed, so the "sip:" prefix is expected to
        // survive in it.
        QTest::newRow("ad-hoc address") << QStringLiteral("sip:") + kStranger << QString() << true << true;
        QTest::newRow("ad-hoc number") << QStringLiteral("+41 44 555 0101") << QString() << true << true;
        // Text that is neither an address nor a number leads to no request at all, not to a
        // request with an invalid id.
        QTest::newRow("unresolved") << QStringLiteral("not an address") << QString() << false << false;
    }
    void addParticipantByAddress()
    {
        QFETCH(QString, uri);
        QFETCH(QString, listed);
        QFETCH(bool, added);
        QFETCH(bool, newContact);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, true));
        QVERIFY(data);
        const int before = addedParticipants().size();
        // Ids that a newly made contact must not carry: 0, the -1 of a failed lookup, and those of
        // two listed contacts.
        const QList<int> knownIds = {0, -1, contactId(fixture, kHugo), contactId(fixture, kInes)};
        // The -1 says that the caller has no contact id, so the contact has to be worked out from
        // the text.
        data->addParticipant(uri, -1);
        const QList<QVariantMap> requests = addedParticipants().mid(before);
        QCOMPARE(requests.size(), added ? 1 : 0);
        // Without a request there is no first entry for the lines below to read.
        if (!added)
            return;
        QCOMPARE(requests.first().value(QStringLiteral("text")).toString(), uri);
        // The ids travel as text. toInt() gives 0 for anything that is not a single number, and 0
        // is among the known ids, so an empty or malformed list fails the rows that expect a new
        // contact.
        const int id = requests.first().value(QStringLiteral("ids")).toString().toInt();
        if (newContact)
            QVERIFY2(!knownIds.contains(id), qPrintable(QString::number(id)));
        else
            QCOMPARE(id, contactId(fixture, listed));
    }

    // Text that names no contact must not matter once an id is given: 42 reaches the request
    // unchanged, where the same call with -1 would have to resolve "anything".
    void addParticipantWithIdSkipsTheLookup()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, true));
        QVERIFY(data);
        const int before = addedParticipants().size();
        data->addParticipant(QStringLiteral("anything"), 42);
        const QList<QVariantMap> requests = addedParticipants().mid(before);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().value(QStringLiteral("ids")).toString(), QStringLiteral("42"));
    }

    // The chat's room members are invited, not the people in the call; a one-to-one chat
    // has no members.
    void inviteToMyRoom_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<bool>("chat");
        // Order matters here: the test compares the ids position by position, so names must be
        // listed in the order the signal sends them.
        QTest::addColumn<QStringList>("invited");
        // The seed's planning room: the user, five listed contacts.
        QTest::newRow("room members") << kPlanningRoom << kGroup << true
                                      << QStringList{kInes, kHugo, kElsa, kMara, kSven};
        // Two people join the call in this row too, so an empty result shows that they do not fill
        // in for missing members.
        QTest::newRow("room without a known member") << kRoom << kGroup << true << QStringList();
        QTest::newRow("one-to-one chat") << kHugo << QStringLiteral("oneToOne") << true << QStringList();
        // The same room as in the first row, but without a chat there is no member list to invite
        // from.
        QTest::newRow("without chat") << kPlanningRoom << kGroup << false << QStringList();
    }
    void inviteToMyRoom()
    {
        QFETCH(QString, conversation);
        QFETCH(QString, kindName);
        QFETCH(bool, chat);
        QFETCH(QStringList, invited);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(conversation, kind(kindName, chat));
        QVERIFY(data);
        // People in the call who are not members of the room.
        for (const QString& caller : {kStranger, kWim})
            TestSupport::simConversations().participantJoins(conversation, caller);
        QSignalSpy started(data, &CommunicationSessionUiData::startAndInviteToMyRoom);
        data->inviteParticipantsToMyRoom();
        // With nobody to invite the signal must stay away altogether; one with an empty list of
        // ids would fail here.
        if (invited.isEmpty()) {
            QCOMPARE(started.count(), 0);
            return;
        }
        QStringList ids;
        for (const QString& jid : invited)
            ids << QString::number(contactId(fixture, jid));
        // A -1 would mean that an expected person has no contact. Checking this first keeps a gap
        // in the contact data from looking like a wrong invitation.
        QVERIFY(!ids.contains(QStringLiteral("-1")));
        QCOMPARE(started.count(), 1);
        // The signal carries all ids in one text, joined by commas. Neither the stranger nor Wim,
        // who are only in the call, may appear in it.
        QCOMPARE(started.first().first().toString().split(QLatin1Char(',')), ids);
    }

    // The action runs on the participant's contact; anything but a participant does nothing.
    void participantActionsRunOnTheParticipantsContact_data()
    {
        QTest::addColumn<bool>("byDefault");
        QTest::newRow("chosen action") << false;
        QTest::newRow("default action") << true;
    }
    // Runs the same two steps for a chosen and for the default action: first with a value that
    // must be turned down, then with Hugo's participant, counting the triggered actions after
    // each.
    void participantActionsRunOnTheParticipantsContact()
    {
        QFETCH(bool, byDefault);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, true));
        QVERIFY(data);
        TestSupport::simConversations().participantJoins(kRoom, kHugo);
        Zelq::Data::CommsSessionParticipant* hugo = participantAt(fixture.simulatedSession(), kHugo);
        QVERIFY(hugo);
        Zelq::Actions::Provider* provider = data->getContactActionsProvider();
        QVERIFY(provider);

        const int before = TestSupport::requestsNamed(QStringLiteral("action.trigger")).size();
        // A live QObject of the wrong type, not a null one, so it is the check of the type that
        // has to reject it.
        const QVariant notAParticipant = QVariant::fromValue<QObject*>(data);
        if (byDefault)
            data->triggerParticipantDefaultAction(notAParticipant);
        else
            data->triggerParticipantAction(notAParticipant, Zelq::Actions::Action::Chat);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("action.trigger")).size(), before);

        const QVariant value = QVariant::fromValue<QObject*>(hugo);
        if (byDefault)
            data->triggerParticipantDefaultAction(value);
        else
            data->triggerParticipantAction(value, Zelq::Actions::Action::Chat);
        // The provider is left pointing at the participant's contact, not at the participant. The
        // cast turns the contact into the base type that the provider returns, so both sides
        // compare as the same pointer type.
        QCOMPARE(provider->getActionSource(), static_cast<Zelq::Actions::Source*>(hugo->getContact()));
        const QList<QVariantMap> triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger")).mid(before);
        QCOMPARE(triggered.size(), 1);
        // Which action is the default is left open here; that row only requires that exactly one
        // was triggered.
        if (!byDefault)
            QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), int(Zelq::Actions::Action::Chat));
    }

    // Adds someone by e-mail address alone and follows the whole path: one request, a contact made
    // for the address, and finally a participant who joins under it.
    void addParticipantByCloudEmail()
    {
        TestSupport::ConversationFixture fixture;
        QVariantMap groupCall = kind(kGroup, true);
        groupCall.insert(QStringLiteral("call"), 0);
        CommunicationSessionUiData* data = fixture.simulated(kRoom, groupCall);
        QVERIFY(data);
        const int before = addedParticipants().size();
        const QString email = QStringLiteral("nora.quillfeather@example.test");
        data->addParticipantByPluvoEmail(email);
        const QList<QVariantMap> requests = addedParticipants().mid(before);
        QCOMPARE(requests.size(), 1);
        // Unlike addParticipant, this call leaves the text empty, so the contact id is all that
        // identifies the person.
        QVERIFY(requests.first().value(QStringLiteral("text")).toString().isEmpty());
        // A contact made for the address, not one of the list.
        const int id = requests.first().value(QStringLiteral("ids")).toString().toInt();
        // The manager does not find the new contact by its id, so the loop below looks for it
        // among the manager's child objects instead.
        QVERIFY(!fixture.session()->contactsManager()->getContact(id));
        Zelq::Contacts::IContact* added = nullptr;
        for (Zelq::Contacts::IContact* made : fixture.session()->contactsManager()->findChildren<Zelq::Contacts::IContact*>())
            if (made->getId() == id)
                added = made;
        // The address must be stored as a property of the made contact, since the request itself
        // does not carry it.
        QVERIFY(added);
        QCOMPARE(added->getProperty(Zelq::Contacts::Properties::PluvoEmail).toString(), email);
        // The service reaches the person at that address, who joins the call.
        const auto joined = [&] {
            for (Zelq::Data::CommsSessionParticipant* participant :
                 fixture.simulatedSession()->getParticipants()->getParticipants())
                if (participant->getName().compare(email, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        // The join comes in later through the event loop. QTRY_VERIFY keeps processing events and
        // calls joined() anew until it holds or the time runs out, so the lambda has to read the
        // participant list afresh each time.
        QTRY_VERIFY(joined());
    }

    // Only in the cloud variant, for a chat that is not a cloud conversation, and only when every
    // participant has a cloud identity.
    void spaceFromGroupChat_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("everyoneInTheCloud");
        QTest::addColumn<bool>("offered");
        // Each later row changes a single condition of this one, and each change alone withdraws
        // the offer.
        QTest::newRow("cloud variant, all in the cloud") << QStringLiteral("pluvo") << true << true << true;
        QTest::newRow("someone not in the cloud") << QStringLiteral("pluvo") << true << false << false;
        QTest::newRow("without chat") << QStringLiteral("pluvo") << false << true << false;
        QTest::newRow("other variant") << QString() << true << true << false;
    }
    void spaceFromGroupChat()
    {
        QFETCH(QString, variant);
        QFETCH(bool, chat);
        QFETCH(bool, everyoneInTheCloud);
        QFETCH(bool, offered);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, chat));
        QVERIFY(data);
        // An empty variant in the row keeps the one already in force. The guard comes after the
        // conversation is built, and the offer is read only at the end, with the participants and
        // their identities in place.
        TestSupport::VariantGuard guard(variant.isEmpty() ? Service::instance()->variant() : variant);
        for (const QString& who : {kHugo, kInes})
            TestSupport::simConversations().participantJoins(kRoom, who);
        // Remembers each contact with its earlier identity. The QPointer turns null if the contact
        // is deleted in the meantime, and the restore step then skips it.
        QList<QPair<QPointer<Zelq::Contacts::IContact>, QVariant>> earlier;
        // Set up before the first identity changes, because a failing QVERIFY in the loop returns
        // at once and the contacts changed so far must still be put back. It is declared after the
        // list and the fixture, so it runs while both exist.
        const auto restore = qScopeGuard([&] {
            for (const auto& contact : earlier)
                if (contact.first)
                    contact.first->setProperty(Zelq::Contacts::Properties::PluvoUserId, contact.second);
        });
        for (const QString& who : {kHugo, kInes}) {
            Zelq::Data::CommsSessionParticipant* participant = participantAt(fixture.simulatedSession(), who);
            QVERIFY(participant);
            Zelq::Contacts::IContact* contact = participant->getContact();
            earlier.append({contact, contact->getProperty(Zelq::Contacts::Properties::PluvoUserId)});
            // In the mixed row Hugo gets an identity and Ines an empty one: a single person
            // without one is enough.
            const bool inCloud = everyoneInTheCloud || who == kHugo;
            contact->setProperty(Zelq::Contacts::Properties::PluvoUserId,
                                 inCloud ? QStringLiteral("guid-") + who : QString());
        }
        QCOMPARE(data->property("canCreateSpaceFromGroupChat").toBool(), offered);
    }

    // Without the service's choice meetings always run in the personal room; with it, the own
    // contact's meeting platform decides and its changes are announced.
    void meetingMethod_data()
    {
        QTest::addColumn<bool>("choice");
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("personalRoom");
        // Platform 2 gives the personal room here and not in the last row, so the difference comes
        // from the configured choice alone.
        QTest::newRow("no choice") << false << 2 << true;
        QTest::newRow("personal-room platform") << true << 1 << true;
        QTest::newRow("other platform") << true << 2 << false;
    }
    void meetingMethod()
    {
        QFETCH(bool, choice);
        QFETCH(int, platform);
        QFETCH(bool, personalRoom);
        // The choice is fixed when the fixture is built; only the platform changes during the
        // test.
        TestSupport::ConversationFixture fixture({{int(Zelq::Configuration::KCrossLaunchRoom), choice}});
        CommunicationSessionUiData* data = fixture.simulated(kRoom, kind(kGroup, true));
        QVERIFY(data);
        Zelq::Contacts::ContactPtr own = fixture.session()->contactsManager()->ownContact();
        QVERIFY(own);
        const int before = own->getMeetingPlatform();
        // Puts the platform back on every way out, including a failed comparison, which leaves the
        // test early.
        const auto restore = qScopeGuard([&] { if (own) own->setMeetingPlatform(before); });
        // Moves to a neighbouring value first, so that the call under the spy is a real change
        // even if the contact already had the wanted platform: for platform 2 it goes to 3 and
        // then to 2.
        own->setMeetingPlatform(platform + 1);
        QSignalSpy changed(data, &CommunicationSessionUiData::meetingMethodChanged);
        own->setMeetingPlatform(platform);
        QCOMPARE(data->property("myroomMeetingMethod").toBool(), personalRoom);
        // Without the choice a new platform cannot alter the answer, so no signal is due although
        // the contact did change.
        QCOMPARE(changed.count(), choice ? 1 : 0);
    }

    // Covers a conversation without a call, where the toggle must do nothing, and then one with a
    // call, where it switches the microphone both ways.
    void muteSelfTogglesTheOwnMicrophone()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* chatOnly = fixture.simulated(kInes, kind(QStringLiteral("oneToOne"), true));
        QVERIFY(chatOnly);
        // This count serves both halves: it must be unchanged after the chat-only toggle and
        // exactly one higher after the first toggle in the call.
        const int mutes = TestSupport::requestsNamed(QStringLiteral("call.mute")).size();
        chatOnly->onToggleMuteSelf();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.mute")).size(), mutes);

        // From here on the fixture's simulated session is this second conversation, which has the
        // call that the checks read.
        CommunicationSessionUiData* data = fixture.simulated(kHugo, {{QStringLiteral("call"), 0}});
        QVERIFY(data);
        Zelq::MediaEngine::CallBasePtr* call = fixture.simulatedSession()->getCall();
        QVERIFY(call);
        QVERIFY(!call->isMicrophoneMuted());
        const int unmutes = TestSupport::requestsNamed(QStringLiteral("call.unmute")).size();
        // The toggle goes by the current state of the microphone: the first call mutes, the second
        // unmutes. The two are recorded under different request names, hence a separate starting
        // count for each.
        data->onToggleMuteSelf();
        QVERIFY(call->isMicrophoneMuted());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.mute")).size(), mutes + 1);
        data->onToggleMuteSelf();
        QVERIFY(!call->isMicrophoneMuted());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.unmute")).size(), unmutes + 1);
    }

    void newContactCardTitlesTheTab()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data =
            fixture.simulated(kStranger, {{QStringLiteral("contact"), kStranger}, {QStringLiteral("chat"), true}});
        QVERIFY(data);
        // Mode 2 replaces the title with a fixed text even though the conversation has a contact
        // and a chat; the tests below use mode 1 to open an ordinary card.
        data->setContactCardMode(2);
        QCOMPARE(data->getTitle(), QStringLiteral("New Contact"));
    }

    void closingTheCardOfAnEmptyConversationClosesIt()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = fixture.simulated(kStranger, {{QStringLiteral("contact"), kStranger}});
        QVERIFY(data);
        // State 0 is the precondition of this test: with nothing going on in the conversation, the
        // card is all that keeps it open. The next test adds a chat to get the opposite result.
        QCOMPARE(fixture.simulatedSession()->getState(), 0u);
        data->setContactCardMode(1);
        data->closeContactCard();
        // The session goes away through the event loop and simulatedSession() then gives null. The
        // UI object must not be used after this point.
        QTRY_VERIFY(!fixture.simulatedSession());
    }

    void closingTheCardKeepsABusyConversation()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data =
            fixture.simulated(kStranger, {{QStringLiteral("contact"), kStranger}, {QStringLiteral("chat"), true}});
        QVERIFY(data);
        data->setContactCardMode(1);
        // Makes sure that the card really opened as the information pane, so that None afterwards
        // shows it was closed.
        QCOMPARE(data->getInfoPaneView(), Utils::CommsUIDefs::VCard);
        data->closeContactCard();
        QCOMPARE(data->getInfoPaneView(), Utils::CommsUIDefs::None);
        // The chat keeps the session alive; closing the card takes away the pane and nothing else.
        QVERIFY(fixture.simulatedSession());
    }
};

QTEST_MAIN(TestSessionParticipants)
#include "tst_session_participants.moc"
