// Contacts and presence of a session follow the simulated account.
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_session.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::simService;
using State = Presence::PresenceState;

namespace {
// Bob and Carol are in the seeded account and Dave is not, so kDave serves both as the unknown JID
// and as the contact that tests add and take away again.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QString kCarol = QStringLiteral("carol@kestrov.invalid");
const QString kDave = QStringLiteral("dave@kestrov.invalid");

// Gives null when no session is open. Tests call it again after reopen() instead of keeping the
// earlier pointer, because the contacts then come from another session.
Contacts::Contacts* contactsOf(const TestSupport::SignedIn& signedIn)
{
    return signedIn.session() ? signedIn.session()->contactsManager().Ptr() : nullptr;
}

// The snapshot's contact with that JID, or an empty map.
QVariantMap snapshotContact(const QString& jid)
{
    // Reads the simulated account, not the session, so a test can compare both sides. The
    // range-for keeps alive only the list that toList() returns by value; the map and variant it
    // came from are gone before the first pass. Case is ignored, as in the session's own look-up.
    for (const QVariant& entry : simService()->account()->snapshot().value("contacts").toList())
        if (entry.toMap().value("jid").toString().compare(jid, Qt::CaseInsensitive) == 0)
            return entry.toMap();
    // A missing contact reads as 0 through value("presence").toInt(), so absence has to be tested
    // with isEmpty().
    return {};
}
} // namespace

// Drives a simulated account from the server's side and checks what a signed-in session shows,
// then often the reverse through the account's snapshot. The simulation is set up once and shared,
// while a test that needs a session opens its own SignedIn. Effects that take server time show up
// only after ManualTime is advanced, whereas added contacts and presence requests are expected at
// once. Tests on persistence call reopen() and fetch their objects anew. A few tests use a bare
// IContact or PresenceData without any session.
class TestPeople : public QObject
{
    Q_OBJECT

private:
    // Shared by the test functions, so a contact left behind in the account could upset a later
    // test that counts contacts.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase()
    {
        // SEEDS_DIR has to expand to a string literal, since it is joined to the file name at
        // compile time.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        // Qt Test calls this after the last test function, failed or not, so the simulation ends
        // while the application object still exists.
        m_Sim.reset();
    }

    void contactsFromAccount()
    {
        TestSupport::SignedIn signedIn;
        Contacts::Contacts* contacts = contactsOf(signedIn);
        // A failed QVERIFY returns from the test function, which keeps the lines below from using
        // a null pointer.
        QVERIFY(contacts);

        Contacts::IContact* bob = contacts->getContactByJid(kBob).Ptr();
        QVERIFY(bob);
        QCOMPARE(bob->getDisplayName(), QStringLiteral("Bob Example"));
        // Properties can be addressed by number: Key(20) casts the number to the key under which
        // this value is stored.
        QCOMPARE(bob->getProperty(Contacts::Properties::Key(20)).toString(), QStringLiteral("+15550100"));
        QCOMPARE(bob->presence()->internalPresence(), State::Available);
        QCOMPARE(bob->presence()->getStatusText(), QStringLiteral("At my desk"));
        QVERIFY(bob->presence()->initialPresenceReceived());

        Contacts::IContact* own = contacts->ownContact().Ptr();
        QCOMPARE(own->getJid(), QStringLiteral("alice@kestrov.invalid"));
        QCOMPARE(own->getDisplayName(), QStringLiteral("Alice Example"));

        // Actions on selected contacts leave out the own record only.
        QVERIFY(own->isExcluded());
        QVERIFY(!bob->isExcluded());
        // A contact with no properties is not excluded either, so a missing JID alone must not
        // count as being the own record.
        QVERIFY(!Contacts::IContact().isExcluded());
    }

    void jidLookup_data()
    {
        // Qt Test stores string literals in a row as QString, so the column type and the QFETCH
        // type both have to be QString.
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("exact") << kBob << "Bob Example";
        QTest::newRow("other case") << "BOB@Kestrov.Invalid" << "Bob Example";
        QTest::newRow("stored in mixed case") << kCarol << "Carol Example";
        QTest::newRow("unknown") << kDave << "";
        // An empty JID has to find nothing, rather than match some contact that lacks one.
        QTest::newRow("empty") << "" << "";
    }
    void jidLookup()
    {
        QFETCH(QString, jid);
        QFETCH(QString, displayName);
        TestSupport::SignedIn signedIn;
        Contacts::IContact* found = contactsOf(signedIn)->getContactByJid(jid).Ptr();
        // A failed look-up becomes a null QString, which compares equal to the empty name expected
        // in the "unknown" and "empty" rows.
        QCOMPARE(found ? found->getDisplayName() : QString(), displayName);
    }

    // The name as given: the display name, else first and last name; nothing from the JID.
    void unsortedName_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("unsorted");
        QTest::newRow("display name") << "Example, Bob" << "Bob" << "Example" << "Example, Bob";
        // Outer blanks are trimmed before joining: " Bob" and "Example " give "Bob Example" with a
        // single space.
        QTest::newRow("first and last") << "" << " Bob" << "Example " << "Bob Example";
        // With no first name there must be no leading space in front of the last name.
        QTest::newRow("last only") << "" << "" << "Example" << "Example";
        QTest::newRow("none") << "" << "" << "" << "";
    }
    void unsortedName()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, unsorted);
        Contacts::IContact contact;
        // The JID is set in every row, so the "none" row shows that it is not used as a fallback
        // here, unlike in getDisplayName().
        contact.setProperty(Contacts::Properties::Jid, kBob);
        contact.setProperty(Contacts::Properties::DisplayName, displayName);
        contact.setProperty(Contacts::Properties::FirstName, first);
        // The spy starts after the other properties are set and so counts only the change of the
        // last name. One signal is expected even in the "display name" row, where the resulting
        // name stays the same.
        QSignalSpy renamed(&contact, SIGNAL(nameChanged()));
        contact.setProperty(Contacts::Properties::LastName, last);
        // Read through the meta-object by property name, the same route a QML binding takes.
        QCOMPARE(contact.property("unsortedName").toString(), unsorted);
        // QML bindings on the name follow it.
        if (!last.isEmpty())
            QCOMPARE(renamed.count(), 1);
    }

    // The display name follows each thing it is made of, however it changes.
    void displayNameFollowsItsParts()
    {
        // The order of precedence is the DisplayName property, then the name for the call, then
        // the JID. The steps climb this order and then go back down, changing values through both
        // setProperty() and merge().
        Contacts::IContact contact;
        QCOMPARE(contact.getDisplayName(), QString());
        contact.setProperty(Contacts::Properties::Jid, kBob);
        QCOMPARE(contact.getDisplayName(), kBob);
        contact.setDisplayNameForCall(QStringLiteral("Caller Bob"));
        QCOMPARE(contact.getDisplayName(), QStringLiteral("Caller Bob"));
        contact.setProperty(Contacts::Properties::DisplayName, QStringLiteral("Bob Example"));
        QCOMPARE(contact.getDisplayName(), QStringLiteral("Bob Example"));
        contact.merge({{Contacts::Properties::DisplayName, QStringLiteral("Bob Merged")}}, {}, nullptr);
        QCOMPARE(contact.getDisplayName(), QStringLiteral("Bob Merged"));
        // Merging an empty value clears the property instead of being skipped, so the name falls
        // back to "Caller Bob".
        contact.merge({{Contacts::Properties::DisplayName, QString()}}, {}, nullptr);
        QCOMPARE(contact.getDisplayName(), QStringLiteral("Caller Bob"));
        contact.setDisplayNameForCall(QString());
        QCOMPARE(contact.getDisplayName(), kBob);
        contact.merge({{Contacts::Properties::Jid, kCarol}}, {}, nullptr);
        QCOMPARE(contact.getDisplayName(), kCarol);
    }

    void presenceChangeReachesContact_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("seen"); // what watchers see; -1: refused
        QTest::newRow("by JID") << kBob << int(State::Busy) << int(State::Busy);
        // The contact may also be named by its id in the account; "c1" has to reach Bob, since the
        // test watches only him.
        QTest::newRow("by account id") << "c1" << int(State::InMeeting) << int(State::InMeeting);
        // The highest state: automatic, which watchers see as available.
        QTest::newRow("highest state") << kBob << int(State::Automatic) << int(State::Available);
        QTest::newRow("state out of range") << kBob << 34 << -1;
        // Bob is watched here too, so the row also shows that a refused call does not touch
        // another contact.
        QTest::newRow("unknown contact") << kDave << int(State::Busy) << -1;
    }
    void presenceChangeReachesContact()
    {
        QFETCH(QString, contact);
        QFETCH(int, state);
        QFETCH(int, seen);
        const bool applied = seen >= 0;
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        // Created after the sign-in, so messages logged while signing in are not counted against
        // the presence call.
        TestSupport::LogCapture log;
        Presence::PresenceData* presence = contactsOf(signedIn)->getContactByJid(kBob)->presence();
        QSignalSpy states(presence, &Presence::PresenceData::internalPresenceChanged);
        QSignalSpy texts(presence, &Presence::PresenceData::statusTextChanged);

        TestSupport::simPeople().setPresence(contact, state, QStringLiteral("Back soon"));
        QCOMPARE(states.count(), 0); // only once the server fans it out
        time.advance(simService()->timing().presenceFanOut);

        QCOMPARE(int(presence->internalPresence()), applied ? seen : int(State::Available));
        // A signal is due only if the visible state differs from the starting one, Available. In
        // the "highest state" row seen is Available, so this count is 0 while the text still
        // changes once.
        QCOMPARE(states.count(), applied && seen != int(State::Available) ? 1 : 0);
        QCOMPARE(texts.count(), applied ? 1 : 0);
        // The account keeps the state as set, not as watchers see it: after Automatic the snapshot
        // holds Automatic while the contact shows Available.
        QCOMPARE(snapshotContact(kBob).value("presence").toInt(), applied ? state : int(State::Available));
        // A refused call has to leave something in the log, and an applied one nothing.
        QCOMPARE(log.entries.isEmpty(), applied);
    }

    void ownPresencePublishedAfterRoundTrip()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Presence::PresenceData* own = contactsOf(signedIn)->ownContact()->presence();
        QSignalSpy states(own, &Presence::PresenceData::internalPresenceChanged);
        // Drops the requests made while signing in, so that entry 0 below is the publish request.
        simService()->clearRequests();

        own->publishInternalPresence(State::DoNotDisturb, true, 0);
        // value(0) yields an empty variant if nothing was sent, so the comparison fails without an
        // out-of-range access.
        const QVariantMap request = simService()->requests().value(0).toMap();
        QCOMPARE(request.value("what").toString(), QStringLiteral("presence.publish"));
        QCOMPARE(request.value("args").toMap().value("state").toInt(), int(State::DoNotDisturb));

        const int roundTrip = simService()->timing().serverRoundTrip;
        // Pins the exact moment: with a round trip of 100, nothing may change at 99 and the change
        // must arrive at 100. The own state is thus not updated ahead of the server's answer.
        time.advance(roundTrip - 1);
        QCOMPARE(states.count(), 0);
        QCOMPARE(own->internalPresence(), State::Available);
        time.advance(1);
        QCOMPARE(states.count(), 1);
        QCOMPARE(own->internalPresence(), State::DoNotDisturb);
        QCOMPARE(simService()->account()->snapshot().value("account").toMap().value("presence").toInt(),
                 int(State::DoNotDisturb));
    }

    void ownPresenceSetElsewhere()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Presence::PresenceData* own = contactsOf(signedIn)->ownContact()->presence();
        // A change made elsewhere reaches the session after the fan-out delay, like a contact's
        // presence, not after the round trip of a publish.
        TestSupport::simPeople().setOwnPresence(int(State::Away), QStringLiteral("Out"));
        time.advance(simService()->timing().presenceFanOut);
        QCOMPARE(own->internalPresence(), State::Away);
        QCOMPARE(own->getStatusText(), QStringLiteral("Out"));

        // Without a text the status text stays.
        TestSupport::simPeople().setOwnPresence(int(State::Busy));
        time.advance(simService()->timing().presenceFanOut);
        QCOMPARE(own->internalPresence(), State::Busy);
        QCOMPARE(own->getStatusText(), QStringLiteral("Out"));
    }

    void addAndRemoveSurviveSignIn()
    {
        TestSupport::SignedIn signedIn;
        Contacts::Contacts* contacts = contactsOf(signedIn);
        QSignalSpy added(contacts, &Contacts::Contacts::contactAdded);

        // Number strings such as "21" are property keys, read back below as Key(21). The signal is
        // expected at once, without advancing time.
        TestSupport::simPeople().addContact({{"jid", kDave}, {"displayName", "Dave Example"}, {"21", "+15550199"}});
        QCOMPARE(added.count(), 1);
        Contacts::IContact* dave = contacts->getContactByJid(kDave).Ptr();
        QVERIFY(dave);
        // The signal has to carry the very object that the look-up returns, not a copy.
        QCOMPARE(added.at(0).at(0).value<Contacts::IContact*>(), dave);
        QCOMPARE(dave->getProperty(Contacts::Properties::Key(21)).toString(), QStringLiteral("+15550199"));
        QCOMPARE(snapshotContact(kDave).value("displayName").toString(), QStringLiteral("Dave Example"));

        signedIn.reopen();
        contacts = contactsOf(signedIn);
        QVERIFY(contacts->getContactByJid(kDave));

        // A new spy is needed because the earlier one watches the contacts object of the session
        // before reopen().
        QSignalSpy removed(contacts, &Contacts::Contacts::contactRemoved);
        TestSupport::simPeople().removeContact(kDave);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!contacts->getContactByJid(kDave));
        QVERIFY(snapshotContact(kDave).isEmpty());

        signedIn.reopen();
        QVERIFY(!contactsOf(signedIn)->getContactByJid(kDave));
        // Bob is the control: a session with an empty contact list would pass the check on Dave
        // alone.
        QVERIFY(contactsOf(signedIn)->getContactByJid(kBob));
    }

    void propertyLookupFollowsTheContact()
    {
        TestSupport::SignedIn signedIn;
        Contacts::Contacts* contacts = contactsOf(signedIn);
        QVERIFY(contacts);
        // A failed check returns early, so the clean-up sits in a destructor, which runs on each
        // way out. Declared after signedIn, it is destroyed first and removes Dave while the
        // session is still there.
        struct RemoveDave
        {
            ~RemoveDave() { TestSupport::simPeople().removeContact(kDave); }
        } removeDave;
        const auto userId = Contacts::Properties::PluvoUserId;

        // Key "31" and userId have to name the same property, or the look-up by "dave-user" below
        // would find nothing.
        TestSupport::simPeople().addContact({{"jid", kDave}, {"displayName", "Dave Example"}, {"31", "dave-user"}});
        Contacts::IContact* dave = contacts->getContactByJid(kDave).Ptr();
        QVERIFY(dave);
        QCOMPARE(dave->getDisplayName(), QStringLiteral("Dave Example"));
        QCOMPARE(contacts->getContactByProperty(userId, "dave-user").Ptr(), dave);
        QCOMPARE(contacts->getContact(dave->getId()).Ptr(), dave);

        // A later change moves the look-up with it.
        dave->setProperty(userId, QStringLiteral("dave-renamed"));
        // The old value must stop matching; an index that only gained the new value would still
        // find Dave here.
        QVERIFY(!contacts->getContactByProperty(userId, "dave-user"));
        QCOMPARE(contacts->getContactByProperty(userId, "dave-renamed").Ptr(), dave);

        // So does a server's update of several properties at once, and the name follows it.
        QSignalSpy named(dave, &Contacts::IContact::nameChanged);
        QSignalSpy modified(dave, &Contacts::IContact::modified);
        dave->merge({{userId, QStringLiteral("dave-merged")},
                     {Contacts::Properties::DisplayName, QStringLiteral("Dave Merged")},
                     {Contacts::Properties::FirstName, QStringLiteral("Dave")}},
                    {}, nullptr);
        QVERIFY(!contacts->getContactByProperty(userId, "dave-renamed"));
        QCOMPARE(contacts->getContactByProperty(userId, "dave-merged").Ptr(), dave);
        QCOMPARE(dave->getDisplayName(), QStringLiteral("Dave Merged"));
        // Two of the three merged properties are parts of the name, yet the merge announces one
        // name change and one modification, not one per property.
        QCOMPARE(named.count(), 1);
        QCOMPARE(modified.count(), 1);
        // Nothing new: no name change.
        dave->merge({{Contacts::Properties::DisplayName, QStringLiteral("Dave Merged")}}, {}, nullptr);
        QCOMPARE(named.count(), 1);
    }

    void addContactRefusesDuplicatesAndMissingJid_data()
    {
        QTest::addColumn<QVariantMap>("contact");
        // Differs from the stored JID only in case, so the duplicate check has to ignore case as
        // the look-up does.
        QTest::newRow("existing JID") << QVariantMap{{"jid", "BOB@kestrov.invalid"}};
        QTest::newRow("no JID") << QVariantMap{{"displayName", "Nobody"}};
    }
    void addContactRefusesDuplicatesAndMissingJid()
    {
        QFETCH(QVariantMap, contact);
        TestSupport::SignedIn signedIn;
        TestSupport::LogCapture log;
        QSignalSpy added(contactsOf(signedIn), &Contacts::Contacts::contactAdded);
        TestSupport::simPeople().addContact(contact);
        QCOMPARE(added.count(), 0);
        // Two are the seeded contacts, Bob and Carol. Tests that add Dave have to remove him for
        // this count to hold.
        QCOMPARE(simService()->account()->snapshot().value("contacts").toList().size(), 2);
        QCOMPARE(log.entries.size(), 1);
    }

    void presenceRequestsListed()
    {
        TestSupport::SignedIn signedIn;
        // Model 132 is the list in which presence requests appear; the same number fetches it
        // again after reopen().
        QAbstractItemModel* requests = contactsOf(signedIn)->getContactsModel(132);
        TestSupport::simPeople().presenceRequest(kDave);
        QCOMPARE(requests->rowCount(), 1);
        // Attached once a row exists, the tester checks the model with data in it and follows
        // later inserts, reporting breaches as test failures.
        QAbstractItemModelTester tester(requests, QAbstractItemModelTester::FailureReportingMode::QtTest);

        TestSupport::simPeople().presenceRequest(QStringLiteral("DAVE@kestrov.invalid")); // the same one
        TestSupport::simPeople().presenceRequest(kCarol);
        QCOMPARE(requests->rowCount(), 2);
        // Rows keep the order of arrival, and a repeated request neither adds a row nor changes
        // the spelling first received. The text shown is the JID, even for Carol, who has a
        // display name.
        QCOMPARE(requests->index(0, 0).data().toString(), kDave);
        QCOMPARE(requests->index(1, 0).data().toString(), kCarol);

        signedIn.reopen();
        QCOMPARE(contactsOf(signedIn)->getContactsModel(132)->rowCount(), 2);
    }

    // Subscribing, unsubscribing and dismissing answer a request: its row leaves and it
    // stays answered in the next session; another keyed value leaves it pending.
    void presenceRequestsAnswered_data()
    {
        // The text selects the call made on Dave in the test body; a string not matched there ends
        // in the last branch.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("answered");
        QTest::newRow("subscribe") << "subscribe" << true;
        QTest::newRow("unsubscribe") << "unsubscribe" << true;
        QTest::newRow("dismiss") << "dismiss" << true;
        QTest::newRow("another keyed value") << "keyed 1" << false;
        // Setting the dismissal value to false is no answer, so the request has to stay.
        QTest::newRow("dismissal withdrawn") << "undismiss" << false;
    }
    void presenceRequestsAnswered()
    {
        QFETCH(QString, answer);
        QFETCH(bool, answered);
        TestSupport::SignedIn signedIn;
        QAbstractItemModel* requests = contactsOf(signedIn)->getContactsModel(132);
        QAbstractItemModelTester tester(requests, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Carol is a stored contact and Dave is not, so the list holds one request of each kind,
        // with Carol in row 0.
        TestSupport::simPeople().presenceRequest(kCarol);
        TestSupport::simPeople().presenceRequest(kDave);
        QCOMPARE(requests->roleNames().value(Contacts::ContactListModel::ContactRole), QByteArray("contact"));
        // The role hands out a plain QObject pointer, and qobject_cast gives null if it is not an
        // IContact. Dave gets a contact object although the account does not list him.
        auto* dave = qobject_cast<Contacts::IContact*>(
            requests->index(1, 0).data(Contacts::ContactListModel::ContactRole).value<QObject*>());
        QVERIFY(dave);
        QCOMPARE(dave->getJid(), kDave);
        auto* carol = qobject_cast<Contacts::IContact*>(
            requests->index(0, 0).data(Contacts::ContactListModel::ContactRole).value<QObject*>());
        QVERIFY(carol);
        QCOMPARE(carol, contactsOf(signedIn)->getContactByJid(kCarol).Ptr()); // the stored one

        // Keyed value 2 carries the dismissal; value 1 stands for one that must not affect the
        // request.
        if (answer == QLatin1String("subscribe"))
            dave->subscribe();
        else if (answer == QLatin1String("unsubscribe"))
            dave->unsubscribe();
        else if (answer == QLatin1String("dismiss"))
            dave->setKeyed(2, true);
        else if (answer == QLatin1String("undismiss"))
            dave->setKeyed(2, false);
        else
            dave->setKeyed(1, true);

        // Two requests are pending and only Dave's can be answered, so 2 - 1 = 1 remains, and
        // Carol is in row 0 either way.
        const int left = answered ? 1 : 2;
        QCOMPARE(requests->rowCount(), left);
        QCOMPARE(requests->index(0, 0).data().toString(), kCarol);
        signedIn.reopen();
        QCOMPARE(contactsOf(signedIn)->getContactsModel(132)->rowCount(), left);
    }

    // The id names the picture's pixels: equal pictures share it, another one changes it.
    void avatarIdFollowsThePicture()
    {
        Presence::PresenceData presence;
        QCOMPARE(presence.getAvatarId(), QString());
        QImage red(4, 4, QImage::Format_ARGB32);
        red.fill(Qt::red);
        presence.setAvatar(red);
        const QString redId = presence.getAvatarId();
        QVERIFY(!redId.isEmpty());
        // Another image object in another format, but with the same opaque red pixels, so an id
        // built from the format or from QImage's cache key would differ here.
        QImage sameRed(4, 4, QImage::Format_RGB32);
        sameRed.fill(Qt::red);
        presence.setAvatar(sameRed);
        QCOMPARE(presence.getAvatarId(), redId);
        QImage blue(4, 4, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        presence.setAvatar(blue);
        QVERIFY(presence.getAvatarId() != redId);
        // A null image removes the picture, and the id goes back to empty instead of keeping the
        // last one.
        presence.setAvatar(QImage());
        QCOMPARE(presence.getAvatarId(), QString());
    }
};

// Supplies main(), which creates the application object before the test object. The .moc include
// after it is needed because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPeople)
#include "tst_people.moc"
