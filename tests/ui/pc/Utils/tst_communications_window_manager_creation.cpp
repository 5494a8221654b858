/*
 * Tests how the window manager opens creation tabs and turns them into conversations, run against
 * a simulated service. Each test builds its own BoundManager, opens a tab through
 * createUiDataForCreationUi, then closes it or starts a chat or space from it. Results are read
 * from three sides: the tab model, the sessions that were not there before, and the requests or
 * chat records the simulation kept. The order matters: the session list is taken before the start,
 * and deferred deletes are flushed before a closed tab is expected to be gone.
 */
#include "Models/creation_ui_modes.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/creation_ui_data.h"

#include <configured_session.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_requests.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Simulation/AccountModel.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Modes = Models::CreationUiModes;
using Session = Zelq::Controllers::CommunicationSession;
using Utils::CommunicationsWindowManager;
using Utils::CreationUiData;

namespace {
const QString kAda = QStringLiteral("ada@creation.test");
const QString kBo = QStringLiteral("bo@creation.test");

// Objects released with deleteLater go only when their DeferredDelete event is handled. A test
// function does not return to the event loop midway, so the events are delivered by hand here.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A manager bound to a signed-in session with two contacts of the test's own.
struct BoundManager
{
    // The variant picks the edition the session is configured for; the data-driven tests pass
    // "pluvo" or "desktop". The contacts are added after Initialize, and tests check them for null
    // before use.
    explicit BoundManager(const QString& variant = QString())
        : signedIn(QMap<int, QVariant>{}, QStringList{}, variant),
          factory(signedIn.session(), signedIn.session()->contactsManager(), nullptr),
          manager(nullptr, signedIn.session()->contactsManager(), nullptr)
    {
        manager.Initialize(signedIn.session(), &factory);
        ada = TestSupport::addCreationContact(signedIn.session(), kAda, QStringLiteral("Ada"));
        bo = TestSupport::addCreationContact(signedIn.session(), kBo, QStringLiteral("Bo"));
    }
    Zelq::Controllers::CommsSessionController* comms() const
    {
        return signedIn.session()->commsSessionController();
    }
    Models::TabbedCommunicationsModel* tabs() const { return manager.getTabbedCommunicationsModel(); }
    // Conversations the core made since the list was taken.
    QList<Session*> newSessions(const QList<Session*>& before) const
    {
        // Compares pointers with the earlier list, so the caller must take that list before the
        // action under test. With sessions {A} before and {A, B} now, the result is {B}.
        QList<Session*> made;
        for (Session* session : comms()->getSessions()) {
            if (!before.contains(session))
                made << session;
        }
        return made;
    }

    // Declaration order counts: factory and manager are built from signedIn, and manager keeps
    // working with the other two. Destruction runs in reverse, so the manager goes first, while
    // the factory and session still exist.
    TestSupport::ConfiguredSession signedIn;
    Providers::Factory factory;
    CommunicationsWindowManager manager;
    Zelq::Contacts::ContactPtr ada;
    Zelq::Contacts::ContactPtr bo;
};

// Gives a null string for an unknown conversation or one without messages, so a comparison with
// the expected text fails instead of crashing.
QString lastMessage(const QString& conversation)
{
    const Zelq::Simulation::ChatRecord* chat = TestSupport::simService()->account()->chat(conversation);
    return chat && !chat->messages.isEmpty() ? chat->messages.last().text : QString();
}
} // namespace

class TestCommunicationsWindowManagerCreation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

private slots:
    // One window environment serves all tests; Qt Test calls this once before the first and
    // cleanupTestCase once after the last.
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }
    // Runs after every test function and data row, even when a failed check returned early, so
    // pending deletions do not spill into the next one.
    void cleanup() { dropDeferredDeletes(); }

    void creationTabComesFirstWithItsContacts()
    {
        BoundManager b;
        QVERIFY(b.ada);
        // Checks the model's consistency whenever it signals a change and reports problems as test
        // failures. Declared after b, it is destroyed before the model it watches.
        QAbstractItemModelTester tester(b.tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // An earlier tab must exist for the order to show: the next one has to take row 0 ahead of
        // it.
        CreationUiData* first = b.manager.createUiDataForCreationUi(Modes::NewMessage, {}, QString());

        // QPointer turns null when the tab is deleted, which the closing checks below rely on.
        QPointer<CreationUiData> tab =
            b.manager.createUiDataForCreationUi(Modes::NewPluvoSpace, {b.ada}, QStringLiteral("Plans"));

        QVERIFY(tab);
        QCOMPARE(b.tabs()->rowCount(), 2);
        QCOMPARE(b.tabs()->getTab(tab->getId()), tab.data());
        QCOMPARE(b.tabs()->getActiveTab(), tab.data());
        QCOMPARE(b.tabs()->index(0, 0).data(Models::TabbedCommunicationsModel::CreationUiDataRole).value<QObject*>(),
                 tab.data());
        QCOMPARE(tab->getMode(), int(Modes::NewPluvoSpace));
        QCOMPARE(tab->getSpaceName(), QStringLiteral("Plans"));
        QCOMPARE(tab->getContactSelectionModel()->getContactJids(), QStringList{kAda});
        // As the QObject parent, the manager deletes any tab still open when it is destroyed.
        QCOMPARE(tab->parent(), &b.manager);

        // An empty form closes without a question and leaves the tabs.
        tab->closeUi();
        dropDeferredDeletes();
        QVERIFY(!tab);
        QCOMPARE(b.tabs()->rowCount(), 1);
        QCOMPARE(b.tabs()->getTab(first->getId()), first);
    }

    void startedChatBecomesAConversation_data()
    {
        QTest::addColumn<bool>("group");
        QTest::newRow("one contact") << false;
        QTest::newRow("two contacts") << true;
    }
    void startedChatBecomesAConversation()
    {
        QFETCH(bool, group);
        BoundManager b;
        QVERIFY(b.ada && b.bo);
        const QList<Session*> before = b.comms()->getSessions();
        QList<Zelq::Contacts::ContactPtr> chosen{b.ada};
        if (group)
            chosen << b.bo;
        QPointer<CreationUiData> tab = b.manager.createUiDataForCreationUi(Modes::NewMessage, chosen, QString());

        tab->startChatAndCloseUi(QStringLiteral("Hello"));
        dropDeferredDeletes();

        QVERIFY(!tab);
        const QList<Session*> made = b.newSessions(before);
        QCOMPARE(made.size(), 1);
        Session* conversation = made.first();
        QVERIFY(b.manager.getUiData(conversation));
        QVERIFY(conversation->getChat());
        // The state is a set of flags, so the Group bit is masked out and cast to bool to compare
        // with the column.
        QCOMPARE(bool(conversation->getState() & Session::Group), group);
        const QString chatId = conversation->getChat()->getChatId();
        // Only the chat with one contact has an id known beforehand: the contact's address,
        // compared without regard to case.
        if (!group)
            QCOMPARE(chatId.toLower(), kAda);
        QCOMPARE(lastMessage(chatId), QStringLiteral("Hello"));
        if (group) {
            // The group chat is among the chosen people and the user.
            const Zelq::Simulation::ChatRecord* record = TestSupport::simService()->account()->chat(chatId);
            QVERIFY(record);
            // A copy, because the record is const and sorting is needed: participants may come in
            // any order.
            QStringList participants = record->participants;
            participants.sort();
            QStringList expected{kAda, kBo, TestSupport::ownJid(b.signedIn.session())};
            expected.sort();
            QCOMPARE(participants, expected);
        }

        // The same people again: the same conversation.
        tab = b.manager.createUiDataForCreationUi(Modes::NewMessage, chosen, QString());
        tab->startChatAndCloseUi(QStringLiteral("Again"));
        dropDeferredDeletes();
        // Still counted from the list taken before the first start, so a second conversation would
        // give 2.
        QCOMPARE(b.newSessions(before).size(), 1);
        QCOMPARE(lastMessage(chatId), QStringLiteral("Again"));
    }

    // The cloud edition names a chat with several people after the first two of them.
    void chatNamedAfterItsPeople_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("roomName");
        // Two contacts are chosen and both are named, yet the expected text still counts one
        // other.
        QTest::newRow("cloud edition") << QStringLiteral("pluvo") << QStringLiteral("Ada + Bo + 1 other(s)");
        QTest::newRow("desktop") << QStringLiteral("desktop") << QString();
    }
    void chatNamedAfterItsPeople()
    {
        QFETCH(QString, variant);
        BoundManager b(variant);
        QVERIFY(b.ada && b.bo);
        CreationUiData* tab = b.manager.createUiDataForCreationUi(Modes::NewMessage, {b.ada, b.bo}, QString());
        // Drops what setup and opening the tab sent, so the count of one below covers the start
        // alone.
        TestSupport::simService()->clearRequests();

        tab->startChatAndCloseUi(QStringLiteral("Hello"));
        dropDeferredDeletes();

        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.createChatInterface"));
        QCOMPARE(requests.size(), 1);
        // A missing key also reads as an empty string, so the desktop row accepts a request with
        // no roomName at all.
        QTEST(requests.first().value(QStringLiteral("roomName")).toString(), "roomName");
    }

    void chatWithNobodyReachableIsLogged()
    {
        BoundManager b;
        // Unlike Ada and Bo, this contact is given no address by the test.
        Zelq::Contacts::ContactPtr nameOnly = b.signedIn.session()->contactsManager()->createContact(-1);
        QVERIFY(nameOnly);
        const QList<Session*> before = b.comms()->getSessions();
        CreationUiData* tab = b.manager.createUiDataForCreationUi(Modes::NewMessage, {nameOnly}, QString());
        // Capturing begins just before the start, so the entries come from that call and not from
        // setup.
        TestSupport::LogCapture log;

        tab->startChatAndCloseUi(QStringLiteral("Hello"));

        QVERIFY(b.newSessions(before).isEmpty());
        bool logged = false;
        // One match is enough, and later entries cannot undo it. Only the start of the text is
        // compared, leaving what follows the colon open.
        for (const TestSupport::LogEntry& entry : log.entries)
            logged = logged || (entry.level == 4 && entry.text.startsWith(QStringLiteral("Failed to create chat with contacts: ")));
        QVERIFY(logged);
    }

    void spaceIsMadeOnlyInTheCloudEdition_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("made");
        QTest::newRow("cloud edition") << QStringLiteral("pluvo") << true;
        QTest::newRow("desktop") << QStringLiteral("desktop") << false;
    }
    void spaceIsMadeOnlyInTheCloudEdition()
    {
        QFETCH(QString, variant);
        QFETCH(bool, made);
        BoundManager b(variant);
        QVERIFY(b.ada && b.bo);
        const QList<Session*> before = b.comms()->getSessions();
        // Bo comes first, against the order the contacts were created in, so the contacts check
        // below shows that the chosen order is kept.
        CreationUiData* tab = b.manager.createUiDataForCreationUi(Modes::NewPluvoSpace, {b.bo, b.ada}, QString());
        // Search text is still present when the space starts; the name and contacts in the request
        // are expected to be unaffected.
        tab->setSearchText(QStringLiteral("x"));

        tab->startPluvoConversationAndCloseUi(QStringLiteral("Plans"));
        dropDeferredDeletes();

        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.createSpace"));
        // On desktop neither a request nor a session may appear.
        QCOMPARE(requests.size(), made ? 1 : 0);
        QCOMPARE(b.newSessions(before).size(), made ? 1 : 0);
        // Both lists are empty on desktop, and first() needs an element.
        if (!made)
            return;
        QCOMPARE(requests.first().value(QStringLiteral("roomName")).toString(), QStringLiteral("Plans"));
        // The outer parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(requests.first().value(QStringLiteral("contacts")).toStringList(), (QStringList{kBo, kAda}));
        Session* space = b.newSessions(before).first();
        QVERIFY(space->isPluvoSession());
        QVERIFY(b.manager.getUiData(space));
    }
};

QTEST_MAIN(TestCommunicationsWindowManagerCreation)

#include "tst_communications_window_manager_creation.moc"
