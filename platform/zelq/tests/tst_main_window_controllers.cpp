// The conversations, calls and contacts as the main window follows them.
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <algorithm>
#include <memory>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::simService;

namespace {
// Qt Test cases that drive a simulated service and check what the session's conversation, call and
// contact objects report to their listeners. One sandboxed simulator, seeded from mainwindow.json,
// lives from before the first case until after the last; cases that need a session build their own
// on the stack. The usual path is to attach a QSignalSpy, call a simulator part such as simChat or
// simSession, and compare counts and arguments. Those counts are read straight after the call,
// with no event loop in between, so the signals have to arrive synchronously.
const int kContactRole = 333;

// The JIDs of the contacts a list model's rows carry, in row order.
QStringList contactJids(const QAbstractItemModel* model)
{
    // A row whose value is not an IContact is skipped, so the list can be shorter than rowCount().
    // Positions in it match row numbers only while every row carries a contact.
    QStringList jids;
    for (int row = 0; row < model->rowCount(); ++row)
        if (auto* contact = qobject_cast<Contacts::IContact*>(model->index(row, 0).data(kContactRole).value<QObject*>()))
            jids << contact->getJid();
    return jids;
}
} // namespace

// A slot ending in _data fills the table with which Qt Test runs the slot of the same name, once
// per row. initTestCase() and cleanupTestCase() run once around the whole set, not around each
// case.
class TestMainWindowControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // SEEDS_DIR has to be a string literal macro, because it is joined to the file name by the
        // compiler.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/mainwindow.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    void chatComesAndGoes()
    {
        TestSupport::SignedIn signedIn;
        Controllers::CommsSessionController* comms = signedIn.session()->commsSessionController();
        // The spies are made before the simulator acts, since a QSignalSpy records only what is
        // emitted after its construction.
        QSignalSpy created(comms, &Controllers::CommsSessionController::sessionCreated);
        QSignalSpy chat(comms, &Controllers::CommsSessionController::chatChanged);
        QSignalSpy activity(comms, &Controllers::CommsSessionController::chatActivityChanged);
        const QString bob = QStringLiteral("bob@kestrov.invalid");

        // The first message opens the chat and counts as activity too. The second is activity
        // alone, so that count goes from 1 to 2 while chatChanged stays at 1.
        TestSupport::simChat().incomingChat(bob, QStringLiteral("Hello"));
        QCOMPARE(chat.count(), 1);
        QCOMPARE(chat.at(0).at(0).toString(), bob);
        QCOMPARE(activity.count(), 1);
        TestSupport::simChat().incomingMessage(bob, bob, QStringLiteral("Still there?"));
        QCOMPARE(activity.count(), 2);
        QCOMPARE(chat.count(), 1);

        QCOMPARE(created.count(), 1);
        // The conversation is taken from the signal's argument, which also checks that listeners
        // receive a usable pointer.
        auto* session = created.at(0).at(0).value<Controllers::CommunicationSession*>();
        QVERIFY(session);
        // chatChanged tells the end of a chat as well as its start, again with the peer's JID as
        // its first argument.
        session->closeChat();
        QCOMPARE(chat.count(), 2);
        QCOMPARE(chat.at(1).at(0).toString(), bob);
    }

    // handleBackgroundActivationChange reads like a slot but is a signal of the controller, which
    // is why it can be spied on. Switching on and off has to give two emissions in that order,
    // each carrying the new state.
    void backgroundAndDrop()
    {
        TestSupport::SignedIn signedIn;
        Controllers::CommsSessionController* comms = signedIn.session()->commsSessionController();
        QSignalSpy background(comms, &Controllers::CommsSessionController::handleBackgroundActivationChange);
        QSignalSpy dropped(comms, &Controllers::CommsSessionController::droppedOnCommunication);
        TestSupport::simSession().setBackgroundActivation(true);
        TestSupport::simSession().setBackgroundActivation(false);
        TestSupport::simSession().dropOnCommunication();
        QCOMPARE(background.count(), 2);
        QCOMPARE(background.at(0).at(0).toBool(), true);
        QCOMPARE(background.at(1).at(0).toBool(), false);
        QCOMPARE(dropped.count(), 1);
    }

    // An ordinary session has no guest helper. A session configured with "guest" offers its own
    // guest handler as the helper.
    void guestHelper()
    {
        {
            // The inner scope ends the ordinary session before the configured one opens, so these
            // two helper objects never exist together.
            TestSupport::SignedIn signedIn;
            QVERIFY(!signedIn.session()->commsSessionController()->guestHelper());
        }
        TestSupport::ConfiguredSession open({}, {QStringLiteral("guest")});
        QVERIFY(open.session()->guestHandler());
        // Compared as QObject pointers: this checks for the same object, not for equal content.
        QCOMPARE(open.session()->commsSessionController()->guestHelper(),
                 static_cast<QObject*>(open.session()->guestHandler()));
    }

    // An empty contactJid means that the row expects no signal at all, not a signal with a null
    // contact.
    void callContactSynchronized_data()
    {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("contactJid");
        QTest::newRow("incoming SIP address, other case")
            << true << "\"Bob\" <sip:Bob@Kestrov.invalid;transport=tls>" << "bob@kestrov.invalid";
        // A bare number contains no JID, so the match has to come from the contact's own data.
        QTest::newRow("incoming number") << true << "+15550100" << "bob@kestrov.invalid";
        QTest::newRow("incoming stranger") << true << "sip:eve@elsewhere.invalid" << QString();
        QTest::newRow("outgoing address") << false << "carol@kestrov.invalid" << "carol@kestrov.invalid";
        QTest::newRow("outgoing unknown number") << false << "+15550999" << QString();
    }
    // One body serves both directions: the simulator rings for an incoming call, while an outgoing
    // one goes through the controller's own startCall(). Either way the contact has to be
    // announced before the call returns, as nothing here waits.
    void callContactSynchronized()
    {
        QFETCH(bool, incoming);
        QFETCH(QString, remote);
        QFETCH(QString, contactJid);
        TestSupport::SignedIn signedIn;
        MediaEngine::CallControllerBase* calls = signedIn.session()->callController();
        QSignalSpy synchronized(calls, &MediaEngine::CallControllerBase::callContactSynchronized);
        if (incoming)
            TestSupport::simCalls().incomingCall(remote);
        else
            calls->startCall(remote, false);
        // Without a match there is no first emission to read, so the case ends before at(0) is
        // used on an empty spy.
        if (contactJid.isEmpty()) {
            QCOMPARE(synchronized.count(), 0);
            return;
        }
        QCOMPARE(synchronized.count(), 1);
        auto* contact = synchronized.at(0).at(0).value<Contacts::IContact*>();
        QVERIFY(contact);
        QCOMPARE(contact->getJid(), contactJid);
        // The signal has to carry the very object the contact list holds, not another contact with
        // the same JID.
        QCOMPARE(contact, signedIn.session()->contactsManager()->getContactByJid(contactJid).Ptr());
    }

    // createContact(-1) gives a contact that the list does not count as its own: contactAdded
    // stays silent and findStoredContact() does not return it. madeContactCanBeAdded() takes the
    // same start and goes on to store the contact.
    void standaloneContact()
    {
        TestSupport::SignedIn signedIn;
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        QSignalSpy added(contacts.Ptr(), &Contacts::Contacts::contactAdded);
        Utils::SharedPointer<Contacts::IContact> adHoc = contacts->createContact(-1);
        QVERIFY(adHoc);
        QCOMPARE(adHoc->getId(), -1);
        // Not stored and ad hoc are separate states. The new contact has the first at once and
        // gets the second only through setAdHoc().
        QVERIFY(adHoc->isNotStored());
        QVERIFY(!adHoc->isAdHoc());
        adHoc->setAdHoc(true);
        QVERIFY(adHoc->isAdHoc());
        QCOMPARE(added.count(), 0);
        QVERIFY(!contacts->findStoredContact(adHoc.Ptr(), true));
        // It lives with the contact list.
        QCOMPARE(adHoc->parent(), static_cast<QObject*>(contacts.Ptr()));
    }

    // A contact the list made stays out of it until the user adds it; then it is stored.
    void madeContactCanBeAdded()
    {
        TestSupport::SignedIn signedIn;
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        QSignalSpy added(contacts.Ptr(), &Contacts::Contacts::contactAdded);
        Utils::SharedPointer<Contacts::IContact> made = contacts->createContact(-1);
        QVERIFY(made);
        // The JID is set before add(), because the lookup by JID further down has to find the
        // contact under it.
        made->setProperty(Contacts::Properties::Jid, QStringLiteral("quentin@kestrov.invalid"));

        contacts->add(made.Ptr(), true, false, true);

        QCOMPARE(added.count(), 1);
        // Storing replaces the id -1 with a positive one on the same object. The lookups by
        // contact, by id and by JID must then all return that object, so pointers taken before the
        // add stay good.
        QVERIFY(made->getId() > 0);
        QVERIFY(!made->isNotStored());
        QVERIFY(!made->isOutsideList());
        QCOMPARE(contacts->findStoredContact(made.Ptr(), false), made);
        QCOMPARE(contacts->getContact(made->getId()), made);
        QCOMPARE(contacts->getContactByJid(QStringLiteral("quentin@kestrov.invalid")), made);

        // Adding it again changes nothing.
        contacts->add(made.Ptr(), true, false, true);
        QCOMPARE(added.count(), 1);
    }

    void executives()
    {
        TestSupport::SignedIn signedIn;
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        // 0x8000 is the kind under which getContactsModel() hands out the executives.
        QAbstractItemModel* model = contacts->getContactsModel(0x8000);
        QVERIFY(model);
        // The tester checks the model's consistency now and again at its change signals. In QtTest
        // mode a violation fails the running case instead of only being logged.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Asking twice for the same kind gives the same model, so separate callers share its rows
        // and signals.
        QCOMPARE(model, contacts->getContactsModel(0x8000));
        // The fixture's executives in its order; the assistant is left out.
        const QStringList expected = {QStringLiteral("dave@kestrov.invalid"), QStringLiteral("carol@kestrov.invalid")};
        QCOMPARE(model->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            auto* contact = qobject_cast<Contacts::IContact*>(
                model->index(row, 0).data(kContactRole).value<QObject*>());
            QVERIFY(contact);
            QCOMPARE(contact->getJid(), expected.at(row));
        }
        // Views written in QML reach a role by its name, so the name is as binding as the number.
        QCOMPARE(model->roleNames().value(kContactRole), QByteArray("contact"));
    }

    // The executives change in place: rows that stay keep their row, the others come and go
    // with row signals, never a reset.
    void executivesFollowTheService()
    {
        TestSupport::SignedIn signedIn;
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        QAbstractItemModel* model = contacts->getContactsModel(0x8000);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attached before the first change and compared at the very end, so a reset in any of the
        // three steps below would show.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        const auto jids = [model]() { return contactJids(model); };
        const QString bob = QStringLiteral("bob@kestrov.invalid");
        const QString carol = QStringLiteral("carol@kestrov.invalid");
        const QString dave = QStringLiteral("dave@kestrov.invalid");
        QCOMPARE(jids(), (QStringList{dave, carol}));
        // A persistent index is kept up to date by the model's row signals. It shows whether
        // Dave's row was really kept or was taken out and put back, which would make the index
        // invalid.
        QPersistentModelIndex daveRow = model->index(0, 0);

        // By account id or JID; unknown contacts are left out.
        TestSupport::simSession().setExecutives({QStringLiteral("c1"), dave, QStringLiteral("nobody@kestrov.invalid"), carol});
        // The account id c1 stands for Bob and the unknown JID gives no row, so four entries make
        // three rows. One insertion and no removal mean that Dave and Carol were not rebuilt; Dave
        // merely slid from row 0 to row 1.
        QCOMPARE(jids(), (QStringList{bob, dave, carol}));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(daveRow.row(), 1);

        // This step does two things at once: Dave is dropped, and Bob and Carol change places.
        TestSupport::simSession().setExecutives({carol, bob});
        QCOMPARE(jids(), (QStringList{carol, bob}));
        QVERIFY(!daveRow.isValid());
        TestSupport::simSession().setExecutives({});
        // Even an empty list has to be reached through row removals, as the reset count must still
        // be 0 afterwards.
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(resets.count(), 0);
    }

    // A contact leaves the executives and the monitored lines as it leaves the list, by the
    // server or by the user, while it still exists: nobody reading a row meets a deleted one.
    void removedContactLeavesItsRows_data()
    {
        // The before and after lists also fix how many removals are expected, since the test body
        // compares against the difference of their sizes.
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QString bob = QStringLiteral("bob@kestrov.invalid");
        const QString carol = QStringLiteral("carol@kestrov.invalid");
        const QString dave = QStringLiteral("dave@kestrov.invalid");
        const QString dora = QStringLiteral("dora@kestrov.invalid");
        const QString ben = QStringLiteral("ben@kestrov.invalid");
        const QString carl = QStringLiteral("carl@kestrov.invalid");
        // The seeds' executives (mainwindow.json: Bob is an assistant) and monitored lines (blf.json).
        QTest::newRow("executive, by the server")
            << "mainwindow" << 0x8000 << dave << false << QStringList{dave, carol} << QStringList{carol};
        QTest::newRow("executive, by the user")
            << "mainwindow" << 0x8000 << dave << true << QStringList{dave, carol} << QStringList{carol};
        // Bob is a contact but has no row among the executives, so his removal must leave the
        // model alone: 2 - 2 = 0 removals.
        QTest::newRow("assistant")
            << "mainwindow" << 0x8000 << bob << false << QStringList{dave, carol} << QStringList{dave, carol};
        // The middle line goes here, which also checks that its neighbours keep their order.
        QTest::newRow("monitored line")
            << "blf" << 0x4000 << ben << false << QStringList{dora, ben, carl} << QStringList{dora, carl};
    }
    void removedContactLeavesItsRows()
    {
        QFETCH(QString, seed);
        QFETCH(int, kind);
        QFETCH(QString, removed);
        QFETCH(bool, byUser);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TestSupport::SignedIn signedIn;
        // The session has to close before another seed is loaded and open again afterwards. The
        // contacts are fetched only after that, so they belong to the reopened session.
        TestSupport::simSession().closeSession();
        QVERIFY(simService()->loadSeed(QStringLiteral(SEEDS_DIR "/") + seed + QStringLiteral(".json")));
        simService()->openTestSession();
        QVERIFY(signedIn.session());
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        QAbstractItemModel* model = contacts->getContactsModel(kind);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto jids = [model]() { return contactJids(model); };
        QCOMPARE(jids(), before);
        // A QPointer becomes null when its object is destroyed, which lets the case tell a contact
        // that left its row from one that was deleted.
        QPointer<Contacts::IContact> contact = contacts->getContactByJid(removed).Ptr();
        QVERIFY(contact);
        int droppedWhileAlive = 0;
        QObject watch;
        // Runs inside the removal signal and counts it only if the contact still exists at that
        // moment. The watch object limits the connection: it is destroyed before the locals the
        // lambda refers to, while the model may live on.
        connect(model, &QAbstractItemModel::rowsRemoved, &watch, [&] { droppedWhileAlive += contact ? 1 : 0; });

        if (byUser)
            contacts->remove(contact.data());
        else
            TestSupport::simPeople().removeContact(removed);
        QCOMPARE(jids(), after);
        // For Dave this is 2 - 1 = 1. Had he been deleted before his row went, the lambda would
        // have added 0 and the comparison would fail.
        QCOMPARE(droppedWhileAlive, before.size() - after.size());
        // No event loop runs within the case, so pending deferred deletions are delivered by hand.
        // Only then can the QPointer be expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!contact);
        QCOMPARE(jids(), after);
    }

    // A contact announces a new identifier once.
    void contactIdChangeIsAnnounced()
    {
        // The contact stands alone here, with no session or list behind it.
        Contacts::IContact contact;
        QSignalSpy changed(&contact, &Contacts::IContact::idChanged);
        contact.setId(7);
        contact.setId(7);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(contact.getId(), 7);
    }

    // A move announces the new order value of every group it shifted, and only those; the
    // value is the place among the user groups.
    void groupMovesAnnounceTheOrder_data()
    {
        // A move is written as verb:group. The order column joins the group names as they stand
        // afterwards, and the announced column holds the names with a changed value, sorted by
        // letter.
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("announced");
        // From abcd, c goes from place 2 to 1 and b from 1 to 2, while a and d keep theirs; hence
        // bc.
        QTest::newRow("up") << "up:c" << "acbd" << "bc";
        // c goes from 2 to 0 and pushes a to 1 and b to 2. Only d, behind the old place, stays
        // silent.
        QTest::newRow("first") << "first:c" << "cabd" << "abc";
        QTest::newRow("down") << "down:a" << "bacd" << "ab";
        QTest::newRow("last") << "last:b" << "acdb" << "bcd";
        QTest::newRow("up at the top") << "up:a" << "abcd" << "";
        // c moves from 2 to 1 and d from 3 to 2. The removed group itself announces nothing.
        QTest::newRow("removed") << "remove:b" << "acd" << "cd";
    }
    void groupMovesAnnounceTheOrder()
    {
        QFETCH(QString, move);
        QFETCH(QString, order);
        QFETCH(QString, announced);
        TestSupport::SignedIn signedIn;
        Utils::SharedPointer<Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        for (const QString& name : {"a", "b", "c", "d"})
            contacts->addGroup(name);
        QHash<QString, Contacts::IGroup*> groups;
        QString got;
        // The connections are made after all four groups were added, so that changes announced
        // while adding do not end up in the result.
        for (const Utils::SharedPointer<Contacts::IGroup>& group : contacts->getGroups(true)) {
            groups.insert(group->getName(), group.Ptr());
            const QString name = group->getName();
            connect(group.Ptr(), &Contacts::IGroup::qValueChanged, this, [&got, name]() { got += name; });
        }
        const QString verb = move.section(QLatin1Char(':'), 0, 0);
        Contacts::IGroup* moved = groups.value(move.section(QLatin1Char(':'), 1));
        QSignalSpy modified(contacts.Ptr(), &Contacts::Contacts::groupModified);
        if (verb == QLatin1String("up"))
            moved->moveUp();
        else if (verb == QLatin1String("down"))
            moved->moveDown();
        else if (verb == QLatin1String("first"))
            moved->moveFirst();
        else if (verb == QLatin1String("last"))
            moved->moveLast();
        else
            contacts->removeGroup(moved->getId());

        QString now;
        for (const Utils::SharedPointer<Contacts::IGroup>& group : contacts->getGroups(true)) {
            now += group->getName();
            // The name was appended just before, so the length less one is this group's place
            // counted from zero: the third group must have the value 2.
            QCOMPARE(group->getQValue(), now.size() - 1);
        }
        QCOMPARE(now, order);
        // The order in which groups announce is left open, so the names are sorted first. Repeats
        // survive the sorting: a group that announced twice would give bbc instead of bc.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, announced);
        // A move that changed something gives one groupModified, however many groups were shifted.
        // A removal and a move without effect give none.
        QCOMPARE(modified.count(), verb == QLatin1String("remove") || announced.isEmpty() ? 0 : 1);
    }

    void webButtonEnabledKeys_data()
    {
        // Indexes 0 to 3 are valid; one step outside on either side must give -1 rather than a
        // neighbouring key.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::newRow("first") << 0 << 444;
        QTest::newRow("last") << 3 << 447;
        QTest::newRow("below") << -1 << -1;
        QTest::newRow("above") << 4 << -1;
    }
    void webButtonEnabledKeys()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QCOMPARE(Configuration::Config::getWebButtonEnabledKey(index), key);
    }

private:
    // Owned from initTestCase() to cleanupTestCase(), so it outlives every session the cases
    // create.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// A QCoreApplication is enough, as the cases use models and signals but no widgets.
QTEST_GUILESS_MAIN(TestMainWindowControllers)
#include "tst_main_window_controllers.moc"
