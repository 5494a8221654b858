// The conversation list, search groups, contact order and selection proxies of the main
// window, on a signed-in session.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/GroupImpl.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ActiveCommsFilter.h>
#include <Zelq/Models/ActiveCommsModel.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Models/GroupMessagingsModel.h>
#include <Zelq/Models/ItemCountLimitFilter.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <algorithm>
#include <vector>
#include <memory>
#include <sim_part.h>

using namespace Zelq::Models;
using Zelq::Contacts::IContact;
using Zelq::Controllers::CommunicationSession;
using TestSupport::simService;

namespace {

// The role under which ContactRows stores a contact and firstNames() reads it. The models under
// test look for contacts under the same number, so it has to stay equal to theirs.
const int kContactRole = 333;
// The role for a timeline entry; a row that carries its object here is listed by SearchGroups as
// Timeline and not as Contact.
const int kEntryRole = 350;

// Contacts with first and last names, one row each, owned by the model.
struct ContactRows
{
    explicit ContactRows(const QList<QPair<QString, QString>>& names)
    {
        for (const auto& name : names) {
            // The model is the contact's parent and deletes it, so the contacts live exactly as
            // long as the ContactRows that made them.
            auto* contact = new IContact(&model);
            contact->setProperty(Zelq::Contacts::Properties::FirstName, name.first);
            contact->setProperty(Zelq::Contacts::Properties::LastName, name.second);
            contact->setProperty(Zelq::Contacts::Properties::Jid, name.first.toLower() + "@kestrov.invalid");
            append(contact);
        }
    }
    // Adds a row for any object. The model takes over the item, but the row stores a bare pointer
    // to the object, whose owner has to keep it alive while the row is read. The row's text is the
    // object's objectName, which the constructor does not set, so sorting these rows by name has
    // to go through the contact.
    void append(QObject* object, int role = kContactRole)
    {
        auto* item = new QStandardItem(object->property("objectName").toString());
        item->setData(QVariant::fromValue(object), role);
        model.appendRow(item);
    }
    QStandardItemModel model;
};

// Lists the contacts in row order, which makes it the check for sorting. Rows without a contact
// are skipped, so it does not replace a check of the row count.
QStringList firstNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        if (auto* c = qobject_cast<IContact*>(model.index(row, 0).data(kContactRole).value<QObject*>()))
            names << c->getProperty(Zelq::Contacts::Properties::FirstName).toString();
    return names;
}

// The conversations of the rows, by the names the test gave them (objectName).
QStringList namesOf(const QAbstractItemModel& model)
{
    QStringList names;
    // The conversation is used without a null check: each row of the models passed in has to carry
    // one.
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(ActiveCommsModel::ConversationRole).value<QObject*>()->objectName();
    return names;
}

// Names each conversation the controller makes, in order.
struct Namer
{
    Namer(Zelq::Controllers::CommsSessionController* comms, QStringList names)
    {
        // The context object ends the connection when the Namer goes, so the lambda cannot run
        // with a dangling this. A Namer has to exist before the first conversation is made, or the
        // names shift.
        QObject::connect(comms, &Zelq::Controllers::CommsSessionController::sessionCreated, &context,
                         [this, names](CommunicationSession* session) mutable {
                             // The number of conversations made so far is the index of the next
                             // name, so this comes before the append. Past the end of the list
                             // value() gives an empty name instead of failing.
                             session->setObjectName(names.value(made.size()));
                             made << session;
                         });
    }
    QObject context;
    // Bare pointers to conversations owned elsewhere; an entry is not cleared when its
    // conversation is deleted.
    QList<CommunicationSession*> made;
};

// Writes user setting 2 and puts back what was there.
struct SortFieldGuard
{
    explicit SortFieldGuard(Zelq::Sessions::SessionManagerBase* session) : m_Session(session)
    {
        // Read at construction, before a test writes anything. A setting that was not there reads
        // as an empty string and is put back as one.
        m_Before = Zelq::Setting::Settings(0, session->userLocalData()).value(Zelq::Setting::PrimarySortField, QString());
    }
    // Needs the session, so a guard must be declared after the session it uses; locals are
    // destroyed in reverse order and the old value is then written in time.
    ~SortFieldGuard() { set(m_Before.toString()); }
    void set(const QString& value)
    {
        Zelq::Setting::Settings(0, m_Session->userLocalData()).setValue(Zelq::Setting::PrimarySortField, value);
    }
    Zelq::Sessions::SessionManagerBase* m_Session;
    QVariant m_Before;
};

} // namespace

// Each test builds the model it needs, attaches a QAbstractItemModelTester that checks each
// announced change, and drives it from the source side: the simulated service, a controller or a
// plain item model. Tests that need an account open their own session on the shared sandbox, and
// those that change the sort setting put it back through SortFieldGuard.
class TestListModels : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase()
    {
        // Built without a seed file, so contacts that the tests name without adding them come from
        // the default data.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    // A conversation the peer starts gets a row but must not take the user away from the current
    // one; a chat the user opens is selected as well.
    void conversationsFollowTheController()
    {
        TestSupport::SignedIn signedIn;
        Zelq::Controllers::CommsSessionController* comms = signedIn.session()->commsSessionController();
        // Connected before the model is built and before any conversation exists, so the names
        // follow the order of creation.
        Namer namer(comms, {"carol", "dave"});
        ActiveCommsModel model(comms);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&model, &ActiveCommsModel::countChanged);
        QSignalSpy select(&model, &ActiveCommsModel::selectActiveSession);

        TestSupport::simChat().incomingChat("carol@kestrov.invalid", "hello");
        // The message may reach the controller through the event loop, so the row is waited for.
        QTRY_COMPARE(model.rowCount(), 1);
        QCOMPARE(select.count(), 0);
        QCOMPARE(model.property("count").toInt(), 1);

        auto* dave = new IContact(this);
        dave->setProperty(Zelq::Contacts::Properties::Jid, QString("dave@kestrov.invalid"));
        comms->createChat({Zelq::Contacts::ContactPtr(dave)}, false, QString(), QString(), QString(), true, true);
        QTRY_COMPARE(model.rowCount(), 2);
        // Exactly one request to select so far, and it belongs to the chat opened here, since the
        // count was still 0 after Carol's message.
        QCOMPARE(select.count(), 1);
        QCOMPARE(namesOf(model), QStringList({"carol", "dave"}));
        QCOMPARE(count.count(), 2);

        // Deleting the conversation itself is enough: the row is expected to be gone on the next
        // line, without waiting. The pointer in namer.made dangles from here on.
        delete namer.made.at(0);
        QCOMPARE(namesOf(model), QStringList({"dave"}));
        QCOMPARE(count.count(), 3);
    }

    void singleClickHidesChatOnlyConversations_data()
    {
        // Carol has a chat only and Dave a call. In single-click mode a conversation without a
        // call is hidden, unless it is marked as a my-room session and the switch for those is on
        // as well; either one alone changes nothing.
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<bool>("showMyRoomChats");
        QTest::addColumn<QStringList>("shown");
        // Dave calls after Carol has written, so newest first puts him on top.
        const QStringList both{"dave", "carol"};
        const QStringList callOnly{"dave"};
        QTest::newRow("double-click mode shows all, newest first") << false << false << false << both;
        QTest::newRow("single-click hides the chat") << true << false << false << callOnly;
        QTest::newRow("a room chat without the switch stays hidden") << true << true << false << callOnly;
        QTest::newRow("a room chat with the switch shows") << true << true << true << both;
        QTest::newRow("the switch shows no other chat") << true << false << true << callOnly;
    }
    void singleClickHidesChatOnlyConversations()
    {
        QFETCH(bool, singleClick);
        QFETCH(bool, myRoom);
        QFETCH(bool, showMyRoomChats);
        QFETCH(QStringList, shown);
        TestSupport::SignedIn signedIn;
        Zelq::Controllers::CommsSessionController* comms = signedIn.session()->commsSessionController();
        Namer namer(comms, {"carol", "dave"});
        ActiveCommsModel model(comms);
        ActiveCommsFilter filter(singleClick);
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        filter.setSourceModel(&model);
        // Descending order is what puts the newest conversation first; the filter is given the
        // order from outside, as a view would do.
        filter.sort(0, Qt::DescendingOrder);

        TestSupport::simChat().incomingChat("carol@kestrov.invalid", "hello");
        QTRY_COMPARE(model.rowCount(), 1);
        // Set on a conversation that already has its row, before the switch is set, so the filter
        // has to judge the chat by its current mark and not by the one it arrived with.
        namer.made.at(0)->setMyRoomSession(myRoom);
        TestSupport::simCalls().incomingCall("dave@kestrov.invalid");
        QTRY_COMPARE(model.rowCount(), 2);
        filter.setShowChatOnlyMyRoomSessions(showMyRoomChats);
        QCOMPARE(namesOf(filter), shown);
        // Leaving single-click mode has to bring hidden rows back at once, whatever the switch
        // says.
        filter.setSingleClickMode(false);
        QCOMPARE(filter.rowCount(), 2);
    }

    // SearchGroups turns several models into one flat list, in which each group is a header row
    // followed by the rows of its model. The test follows the row numbers through adding, growing,
    // removing and adding back a group.
    void searchGroupsFlattenTheirModels()
    {
        ContactRows contacts({{"Ann", "Berg"}, {"Bo", "Lind"}});
        QStandardItemModel history;
        auto* entry = new TimelineEntry(&history);
        // The explicit list type picks the constructor argument for an empty set; the rows of this
        // model are timeline entries and not contacts.
        ContactRows entries(QList<QPair<QString, QString>>{});
        entries.append(entry, kEntryRole);

        SearchGroups groups(nullptr);
        QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto directory = groups.addSearchModel(&contacts.model, false);
        // The true places this group ahead of the directory, although it is added second.
        auto recents = groups.addSearchModel(&entries.model, true);
        // The name is set after the group has joined the list, and the header row in row 2 has to
        // show it all the same.
        directory->setName("Directory");
        QVERIFY(groups.hasGroup(directory));
        // Two headers, one timeline entry and two contacts.
        QCOMPARE(groups.rowCount(), 5);
        const QList<int> types{SearchGroups::Group, SearchGroups::Timeline, SearchGroups::Group,
                               SearchGroups::Contact, SearchGroups::Contact};
        for (int row = 0; row < types.size(); ++row)
            QCOMPARE(groups.index(row, 0).data(SearchGroups::ItemTypeRole).toInt(), types.at(row));
        QCOMPARE(groups.index(2, 0).data(Qt::DisplayRole).toString(), QString("Directory"));
        // The role leads back to the object of the source row, so a delegate does not need to know
        // which group model the row came from.
        QCOMPARE(groups.index(1, 0).data(SearchGroups::ModelItemRole).value<QObject*>(), entry);
        // Contacts are collected across the groups; the timeline entry is not among them.
        QCOMPARE(groups.getContacts().size(), 2);
        QVERIFY(groups.hasContacts());

        QSignalSpy inserted(&groups, &QAbstractItemModel::rowsInserted);
        ContactRows more(QList<QPair<QString, QString>>{{"Cy", "Moss"}});
        // Cy's contact stays owned by the other set, and the new row just points to it.
        contacts.append(more.model.item(0)->data(kContactRole).value<QObject*>());
        QCOMPARE(inserted.count(), 1);
        // Five rows, 0 to 4, were there and the directory is the last group, so its third contact
        // lands in row 5 of the flat list.
        QCOMPARE(inserted.at(0).at(1).toInt(), 5);
        QCOMPARE(groups.getContacts().size(), 3);

        QSignalSpy searching(directory.Ptr(), &Zelq::Contacts::IGroup::searchingChanged);
        directory->setSearching(true);
        directory->setSearching(true);
        // Setting the same value twice raises one signal.
        QCOMPARE(searching.count(), 1);

        groups.removeGroup(directory);
        QVERIFY(!groups.hasGroup(directory));
        QVERIFY(!groups.hasContacts());
        // The recents group is left, with its header and its one entry.
        QCOMPARE(groups.rowCount(), 2);
        // The group the list made outlives its removal and comes back with its rows.
        QVERIFY(directory);
        groups.addGroup(directory, false);
        QVERIFY(groups.hasGroup(directory));
        // The re-added group shows the contact that was appended before the removal too, as its
        // model kept all three rows.
        QCOMPARE(groups.getContacts().size(), 3);
        groups.removeGroup(directory);
        groups.removeGroup(recents);
    }

    // Groups stand by q-value, lowest first, whatever the order they came in; among equal
    // q-values the flag decides; a changed q-value moves the group with its rows.
    void searchGroupsStandByQValue_data()
    {
        QTest::addColumn<QList<int>>("qValues");
        QTest::addColumn<QList<bool>>("atTop");
        QTest::addColumn<QStringList>("order");
        // The q-value outranks the flag: g1 asks for the top but has 0 against the -10 of g0, so
        // it comes second.
        QTest::newRow("low first, then on top") << QList<int>{-10, 0} << QList<bool>{true, true}
                                                << QStringList{"g0", "g1"};
        QTest::newRow("low last, on top") << QList<int>{0, -10} << QList<bool>{true, true}
                                          << QStringList{"g1", "g0"};
        QTest::newRow("low last, at the end") << QList<int>{0, 0, -10} << QList<bool>{false, false, false}
                                              << QStringList{"g2", "g0", "g1"};
        // With equal values the flag decides, and g1, added with true, goes in front of g0.
        QTest::newRow("equal, on top") << QList<int>{0, 0} << QList<bool>{false, true} << QStringList{"g1", "g0"};
        QTest::newRow("high, on top") << QList<int>{0, 5} << QList<bool>{false, true} << QStringList{"g0", "g1"};
    }
    void searchGroupsStandByQValue()
    {
        QFETCH(QList<int>, qValues);
        QFETCH(QList<bool>, atTop);
        QFETCH(QStringList, order);
        SearchGroups groups(nullptr);
        QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One row per group, named after it.
        std::vector<std::unique_ptr<QStandardItemModel>> rows;
        QList<Zelq::Contacts::GroupImpl*> made;
        for (int i = 0; i < qValues.size(); ++i) {
            rows.push_back(std::make_unique<QStandardItemModel>());
            rows.back()->appendRow(new QStandardItem(QStringLiteral("row of g%1").arg(i)));
            auto* group = new Zelq::Contacts::GroupImpl(0xFFFF00 + i, nullptr, nullptr, &groups);
            group->setModel(rows.back().get());
            // Model, q-value and name are set before addGroup(), which has to find the right place
            // from the value the group already has. Changing the value of a listed group is tried
            // at the end of the test.
            group->setQValue(qValues.at(i));
            group->setName(QStringLiteral("g%1").arg(i));
            groups.addGroup(group, atTop.at(i));
            made << group;
        }
        // Group and row texts in row order.
        auto texts = [&groups] {
            QStringList all;
            for (int row = 0; row < groups.rowCount(); ++row)
                all << groups.index(row, 0).data().toString();
            return all;
        };
        // Each group adds two texts, its header and its single row, which shows whether the rows
        // travel with their header.
        QStringList expected;
        for (const QString& name : order)
            expected << name << "row of " + name;
        QCOMPARE(texts(), expected);

        // The first group goes last, its row with it.
        made.at(order.first().mid(1).toInt())->setQValue(100);
        // Moves the first header and then its row to the end of the expected list: g0, row of g0,
        // g1, row of g1 becomes g1, row of g1, g0, row of g0.
        expected << expected.takeFirst();
        expected << expected.takeFirst();
        QCOMPARE(texts(), expected);
    }

    // A group over a row limit: counts, More and Less, and the rows beyond the limit.
    void aLimitedGroupCountsAndExpands()
    {
        ContactRows contacts({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
        QStandardItemModel other;
        other.appendRow(new QStandardItem("not a contact"));
        // Shows at most two rows of the four until the limit is lifted.
        ItemCountLimitFilter limited(&contacts.model, 2);
        SearchGroups groups(nullptr);
        QAbstractItemModelTester tester(&groups, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The returned handle is a temporary and is gone after this statement. The plain pointer
        // stays good because the list holds the group.
        Zelq::Contacts::IGroup* group = groups.addSearchModel(&limited, false).Ptr();
        Zelq::Contacts::IGroup* plain = groups.addSearchModel(&other, false).Ptr();
        // itemCount() and contactCount() see the two rows within the limit, while
        // unFilteredItemCount() sees all four, which is how the header can tell that there is
        // more.
        QCOMPARE(group->itemCount(), 2);
        QCOMPARE(group->unFilteredItemCount(), 4);
        QCOMPARE(group->contactCount(), 2);
        QVERIFY(group->canFetchMore());
        QVERIFY(!group->isExpanded());
        QVERIFY(!group->isFavoriteGroup());

        QSignalSpy changed(group, &Zelq::Contacts::IGroup::itemsChanged);
        // A row beyond the limit shows only in the unfiltered count.
        ContactRows more(QList<QPair<QString, QString>>{{"E", "5"}});
        contacts.append(more.model.item(0)->data(kContactRole).value<QObject*>());
        // The visible rows did not change, but the total went from 4 to 5, so a header that shows
        // the total has to be told.
        QVERIFY(changed.count() > 0);
        QCOMPARE(group->itemCount(), 2);
        QCOMPARE(group->unFilteredItemCount(), 5);

        changed.clear();
        // Lifts the limit altogether: the count goes from 2 to 5 in one call, not up by another
        // two.
        group->fetchMore();
        QVERIFY(changed.count() > 0);
        QCOMPARE(group->itemCount(), 5);
        // A header with five contacts and a header with one row, 8 in all.
        QCOMPARE(groups.rowCount(), 1 + 5 + 1 + 1);
        QVERIFY(!group->canFetchMore());
        QVERIFY(group->isExpanded());

        // Puts the limit of two back without touching the source, so the group can be expanded
        // again.
        group->reset();
        QCOMPARE(group->itemCount(), 2);
        QVERIFY(group->canFetchMore());
        QVERIFY(!group->isExpanded());

        // Without a limit everything shows and nothing expands.
        QCOMPARE(plain->itemCount(), 1);
        QCOMPARE(plain->unFilteredItemCount(), 1);
        QCOMPARE(plain->contactCount(), 0);
        QVERIFY(!plain->canFetchMore());
        // With no limit to lift, the call has no effect and the group does not count as expanded.
        plain->fetchMore();
        QVERIFY(!plain->isExpanded());
    }

    // Group conversations of the chat store, narrowed by text and by the chosen contacts.
    void groupConversationsFollowTextAndChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the conversation's address") << "@rooms.invalid" << QStringList() << QStringList{"c++@rooms.invalid", "plain@rooms.invalid"};
        // Read as a regular expression, the plus signs would be quantifiers and the text could
        // match any address with a c in it.
        QTest::newRow("text taken literally") << "c++" << QStringList() << QStringList{"c++@rooms.invalid"};
        // Dora is no part of the room's address, so this match has to come from the list of
        // participants.
        QTest::newRow("a participant's address") << "dora" << QStringList() << QStringList{"plain@rooms.invalid"};
        QTest::newRow("the chosen must take part")
            << "@rooms.invalid" << QStringList{"cleo@kestrov.invalid"} << QStringList{"c++@rooms.invalid"};
    }
    void groupConversationsFollowTextAndChoice()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, shown);
        // The chats added here go with the session's reset.
        TestSupport::ConfiguredSession configured({});
        Zelq::Sessions::SessionManagerBase* session = configured.session();
        // The histories are in the store before the model below is built on it, so the model has
        // to pick them up when it loads.
        TestSupport::simChat().addChatHistory("c++@rooms.invalid", 1, {"cleo@kestrov.invalid", "bert@kestrov.invalid"}, {});
        TestSupport::simChat().addChatHistory("plain@rooms.invalid", 1, {"dora@kestrov.invalid", "bert@kestrov.invalid"}, {});
        TestSupport::simChat().addChatHistory("one@kestrov.invalid", 0, {"cleo@kestrov.invalid"}, {});
        GroupMessagingsModel conversations(session->commsDatabase(), session->contactsManager(),
                                           session->searchController());
        QAbstractItemModelTester tester(&conversations, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The filter reads the chosen contacts from this model. With nobody chosen it narrows by
        // text alone, as the first three rows show.
        ContactSelectionModel selection(session->contactsManager());
        GroupMessagingsFilter filter(&selection, &conversations);
        for (const QString& jid : chosen)
            selection.appendContact(session->contactsManager()->getCreateContact(jid, true, false));
        filter.setFilterFixedString(text);
        QStringList rows;
        for (int row = 0; row < filter.rowCount(); ++row)
            rows << filter.index(row, 0).data().toString();
        // Sorted because the order of the conversations is not under test; the expected lists in
        // the data table are alphabetical for the same reason.
        rows.sort();
        QCOMPARE(rows, shown);
    }

    // A chosen contact removed from the list leaves the choice once it is deleted; the others
    // keep their order and nobody unreachable is left among them.
    void chosenContactLeavesWithItsRemoval()
    {
        TestSupport::SignedIn signedIn;
        Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = signedIn.session()->contactsManager();
        ContactSelectionModel selection(contacts);
        QAbstractItemModelTester tester(&selection, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Contacts of the tests' account.
        const QString hugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
        const QString elsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
        const QString mara = QStringLiteral("mara.gallowmere@kestrov.invalid");
        // The order of choosing is the order expected later, once the contact in the middle has
        // gone.
        for (const QString& jid : {hugo, elsa, mara})
            selection.appendContact(contacts->getContactByJid(jid));
        QCOMPARE(selection.rowCount(), 3);
        QSignalSpy changed(&selection, &ContactSelectionModel::selectedContactsChanged);

        TestSupport::simPeople().removeContact(elsa);
        // The removed contact is deleted by a posted deferred-delete event, and no event loop is
        // running to deliver it. Without this line the selection would still hold Elsa.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(selection.getContactJids(), (QStringList{hugo, mara}));
        QCOMPARE(selection.rowCount(), 2);
        // One signal for the removal; the three additions came before the spy was connected.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!selection.hasInvalidNames());
    }

    void contactsSortByTheChosenName_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("order");
        // The last names are Berg for bo, lind for Cy and zorn for Ann, which gives bo, Cy, Ann.
        QTest::newRow("last name") << "lastName" << QStringList({"bo", "Cy", "Ann"});
        // This row also shows that case is ignored: a comparison by character code would put Cy
        // before bo, as capitals sort ahead of small letters.
        QTest::newRow("first name") << "firstName" << QStringList({"Ann", "bo", "Cy"});
    }
    void contactsSortByTheChosenName()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, order);
        TestSupport::SignedIn signedIn;
        SortFieldGuard guard(signedIn.session());
        // Starts from the other field, so the proxy first sorts the wrong way and has to react
        // when the setting changes under it further down.
        guard.set(field == "firstName" ? "lastName" : "firstName");
        ContactRows contacts({{"Ann", "zorn"}, {"bo", "Berg"}, {"Cy", "lind"}});
        ContactGroupSortProxy proxy(signedIn.session());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&contacts.model);
        // A sort proxy keeps the order of its source until sort() is called once; after that it
        // keeps the rows sorted by itself.
        proxy.sort(0);
        guard.set(field);
        QCOMPARE(firstNames(proxy), order);
    }

    // Changes one contact, removes one and adds one, and expects the sorted proxy to follow each
    // time without another call to sort().
    void aRenamedContactMovesToItsNewPlace()
    {
        TestSupport::SignedIn signedIn;
        SortFieldGuard guard(signedIn.session());
        guard.set("firstName");
        ContactRows contacts({{"Ann", "zorn"}, {"bo", "Berg"}, {"Cy", "lind"}});
        ContactGroupSortProxy proxy(signedIn.session());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&contacts.model);
        proxy.sort(0);
        QCOMPARE(firstNames(proxy), QStringList({"Ann", "bo", "Cy"}));
        auto* ann = qobject_cast<IContact*>(contacts.model.item(0)->data(kContactRole).value<QObject*>());
        // Changes the contact but not the model row, so on its own this need not reach the proxy.
        ann->setProperty(Zelq::Contacts::Properties::FirstName, "Dee");
        // The row reports its change, as the contact list does.
        contacts.model.item(0)->setText("renamed");
        QCOMPARE(firstNames(proxy), QStringList({"bo", "Cy", "Dee"}));
        // A removed contact's place goes with it; a new one sorts in.
        contacts.model.removeRow(1);
        // Row 1 of the source is bo, though the proxy showed it first; a rename moves rows in the
        // proxy and not in the source.
        QCOMPARE(firstNames(proxy), QStringList({"Cy", "Dee"}));
        auto* al = new IContact(&contacts.model);
        // Al has no last name. Sorting is by first name here, so the new contact still finds its
        // place at the front.
        al->setProperty(Zelq::Contacts::Properties::FirstName, "Al");
        contacts.append(al);
        QCOMPARE(firstNames(proxy), QStringList({"Al", "Cy", "Dee"}));
    }

    // The text filter keeps the rows whose name holds the text as typed, in any case. Over the
    // contact list it reads each contact's name as it is when the rows are filtered.
    void textFilterFollowsTheContacts()
    {
        TestSupport::SignedIn signedIn;
        Zelq::Contacts::Contacts* contacts = signedIn.session()->contactsManager().Ptr();
        ContactGroupSortProxy proxy(signedIn.session());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Filtering is case-sensitive in a QSortFilterProxyModel by default, and the lower-case
        // texts below would then find nothing.
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSourceModel(contacts->getContactsModel(3));
        proxy.sort(0);
        const auto shown = [&proxy] {
            QStringList names;
            for (int row = 0; row < proxy.rowCount(); ++row)
                names << proxy.index(row, 0).data().toString();
            // Sorted here so that the comparisons look at which rows pass the filter and do not
            // depend on the order of the proxy.
            std::sort(names.begin(), names.end());
            return names;
        };
        const QString nils = QStringLiteral("nils@kestrov.invalid");
        TestSupport::simPeople().addContact({{"jid", nils}, {"displayName", "Nils C++ Berg"}});
        // The text is a piece from the middle of the name, with a space and plus signs that must
        // be taken as they stand.
        proxy.setFilterText(QStringLiteral("c++ b"));
        QCOMPARE(shown(), QStringList({"Nils C++ Berg"}));

        // The name is changed before the new text is set, so filtering has to read the new name; a
        // text remembered from the time the contact was added would miss it.
        contacts->getContactByJid(nils)->setProperty(Zelq::Contacts::Properties::DisplayName, "Nils Dahl");
        proxy.setFilterText(QStringLiteral("DAHL"));
        QCOMPARE(shown(), QStringList({"Nils Dahl"}));
        // Contacts that come or go while the text stands.
        TestSupport::simPeople().addContact({{"jid", "ola@kestrov.invalid"}, {"displayName", "Ola Dahl"}});
        TestSupport::simPeople().addContact({{"jid", "per@kestrov.invalid"}, {"displayName", "Per Lund"}});
        // Ola matches the standing text and appears, while Per does not and stays hidden, without
        // the text being set again.
        QTRY_COMPARE(shown(), QStringList({"Nils Dahl", "Ola Dahl"}));
        TestSupport::simPeople().removeContact(nils);
        QTRY_COMPARE(shown(), QStringList({"Ola Dahl"}));
        proxy.setFilterText(QString());
        // An empty text hides nothing, so the proxy has as many rows as its source.
        QCOMPARE(proxy.rowCount(), proxy.sourceModel()->rowCount());

        // Rows of another model are matched on their text.
        QStandardItemModel items;
        // "Dev cc" is the counter-example: as a regular expression c++ would match it, taken
        // literally it does not.
        for (const char* text : {"Dev c++", "Dev cc", "dev C++ too"})
            items.appendRow(new QStandardItem(QString::fromLatin1(text)));
        proxy.setSourceModel(&items);
        proxy.setFilterText(QStringLiteral("c++"));
        // The sort in the helper goes by character code, so the capital D comes before the small
        // d.
        QCOMPARE(shown(), QStringList({"Dev c++", "dev C++ too"}));
    }

    void rowsWithoutContactSortByTextWithinTheirParent()
    {
        TestSupport::SignedIn signedIn;
        QStandardItemModel source;
        // The three children have the same row numbers, 0 to 2, as the three top-level rows. Code
        // that keyed its sort data by row number alone would mix the two levels up.
        auto* zed = new QStandardItem("Zed");
        zed->appendRows({new QStandardItem("al"), new QStandardItem("Dee"), new QStandardItem("Cy")});
        source.appendRow(zed);
        // These two differ in case alone and so compare as equal. Their order in the source, amy
        // before Amy, is the order the stable sort has to keep.
        source.appendRow(new QStandardItem("amy"));
        source.appendRow(new QStandardItem("Amy"));
        ContactGroupSortProxy proxy(signedIn.session());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&source);
        proxy.sort(0);
        // Reads one level of the tree. Zed comes last among the top-level rows after sorting, so
        // its children are found under row 2 of the proxy, although it is row 0 in the source.
        const auto texts = [&proxy](const QModelIndex& parent) {
            QStringList names;
            for (int row = 0; row < proxy.rowCount(parent); ++row)
                names << proxy.index(row, 0, parent).data().toString();
            return names;
        };
        // Names equal but for case keep the source's order.
        QCOMPARE(texts({}), QStringList({"amy", "Amy", "Zed"}));
        // The children are not taken for the top-level rows of the same numbers.
        QCOMPARE(texts(proxy.index(2, 0)), QStringList({"al", "Cy", "Dee"}));
    }

    // A selection refers to rows of the old source and means nothing in the new one, so the
    // handler has to clear it when the source is replaced.
    void selectionHandlerDropsTheSelectionWithItsSource()
    {
        ContactRows first({{"Ann", "Berg"}, {"Bo", "Lind"}});
        ContactRows second(QList<QPair<QString, QString>>{{"Cy", "Moss"}});
        SelectionHandler handler(&first.model);
        QAbstractItemModelTester tester(&handler, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The selection model works on the handler's own indexes, not on those of the source model
        // behind it.
        QItemSelectionModel selection(&handler);
        QSignalSpy changed(&handler, &SelectionHandler::selectionModelChanged);
        handler.setSelectionModel(&selection);
        QCOMPARE(handler.getSelectionModel(), &selection);
        QCOMPARE(changed.count(), 1);
        // Selects Bo in row 1, a row the second source does not have, as it holds a single
        // contact.
        selection.select(handler.index(1, 0), QItemSelectionModel::Select);
        handler.setSourceModel(&second.model);
        QVERIFY(!selection.hasSelection());
        // The handler shows the rows of its new source once the selection is gone.
        QCOMPARE(firstNames(handler), QStringList({"Cy"}));
    }
};

// The main() made here runs the private slots in the order of their declaration. The moc output is
// included below it because the test class is declared in this source file.
QTEST_MAIN(TestListModels)
#include "tst_list_models.moc"
