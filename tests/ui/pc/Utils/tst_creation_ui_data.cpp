/*
 * Drives CreationUiData, the state behind a tab that creates a chat, space, contact, group or room
 * invitation, against a simulated session, and checks how it closes, which history and groups it
 * shows and what it finally asks for. One simulator serves the whole run, while each test row gets
 * a new session from init() and builds its tab on it. A tab that closes goes by deferred deletion,
 * so tests flush those deletions before asking whether it is gone. Outcomes are read from the
 * tab's getters, signal spies, captured log lines, open message boxes and the requests the
 * simulator recorded.
 */
#include "Models/creation_ui_modes.h"
#include "Utils/Search/search_manager.h"
#include "Utils/contact_card_data.h"
#include "Utils/creation_ui_data.h"

#include <configured_session.h>
#include <creation_fixture.h>
#include <log_capture.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <search_groups.h>
#include <sim_part.h>
#include <sim_requests.h>

#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Models/Smileys.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Modes = Models::CreationUiModes;
using Utils::CreationUiData;

namespace {
const QString kAda = QStringLiteral("ada@creation.test");
const QString kBo = QStringLiteral("bo@creation.test");

// A deletion requested with deleteLater() waits for the event loop, which a test body does not
// return to. Delivering the pending deletions here, for all receivers, lets the next line see
// whether the object went.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A creation tab on the test's session, deleted at the end unless it went by itself.
struct Tab
{
    // Turns null by itself when the object is deleted, so tests read it as the answer to whether
    // the tab has gone.
    QPointer<CreationUiData> tab;
    explicit Tab(Zelq::Sessions::SessionManagerBase* session, int mode = Modes::NewMessage)
        : tab(new CreationUiData(nullptr, session, mode))
    {
    }
    // Deleting null does nothing, so this is right both for a tab that closed itself and for one
    // still open. It runs when the test body ends, before cleanup() takes the session away.
    ~Tab() { delete tab.data(); }
    // Null once the tab has gone: check the tab member before calling through this after a close.
    CreationUiData* operator->() const { return tab; }
};
} // namespace

// QtTest calls the private slots by itself: initTestCase() and cleanupTestCase() once, init() and
// cleanup() around every row, and a slot ending in _data to supply the rows of the test with the
// same name.
class TestCreationUiData : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    // Replaced for each row, and again inside tests that need another variant or configuration. It
    // is released in cleanup(), so it is gone before the simulator is.
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;

    // Valid between init() and cleanup() only, and the pointer goes stale when a test replaces
    // m_Session, so call it anew instead of keeping the result.
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session->session(); }

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }
    void init() { m_Session = std::make_unique<TestSupport::ConfiguredSession>(QMap<int, QVariant>{}); }
    void cleanup()
    {
        // A test may end with its question still open, as closingWithDataAsksOnce() does. Removing
        // leftovers keeps the box counts of the next row right.
        TestSupport::deleteMessageBoxes();
        m_Session.reset();
    }

    void closingWithoutDataDeletesAtOnce_data()
    {
        QTest::addColumn<bool>("hasInputData");
        QTest::addColumn<bool>("singleClick");
        QTest::newRow("empty form") << false << false;
        // Has data, yet expects no question: single-click mode alone is enough to skip it.
        QTest::newRow("single-click mode with data") << true << true;
    }
    void closingWithoutDataDeletesAtOnce()
    {
        QFETCH(bool, hasInputData);
        QFETCH(bool, singleClick);
        Tab tab(session());
        tab->setHasInputData(hasInputData);
        tab->setSingleClickMode(singleClick);

        // The result is false although the tab is about to go, so it does not tell whether the
        // close went through. closingWithDataAsksOnce() gets false as well, with the tab staying.
        QVERIFY(!tab->closeUi());
        // The object must outlive the call that closes it; it goes only when the deferred
        // deletions run.
        QVERIFY(tab.tab);
        dropDeferredDeletes();
        QVERIFY(!tab.tab);
        QVERIFY(TestSupport::messageBoxes().isEmpty());
    }

    void closingWithDataAsksOnce()
    {
        Tab tab(session());
        tab->setHasInputData(true);

        QVERIFY(!tab->closeUi());
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* box = tab->getCloseConfirmationDialog();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Close Tab"));
        QCOMPARE(box->text(), QStringLiteral("The information you've entered will not be saved. Do you want to continue?"));
        QVERIFY(TestSupport::buttonTexts(box).contains(QStringLiteral("Close Tab")));

        // Closing again while the question is open must neither stack a second box nor swap the
        // first for another, hence both the count and the pointer are compared below.
        QVERIFY(!tab->closeUi());
        dropDeferredDeletes();
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        QCOMPARE(tab->getCloseConfirmationDialog(), box);
    }

    void answeringTheQuestion_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("tabGoes");
        QTest::newRow("cancel keeps the tab") << QStringLiteral("Cancel") << false;
        QTest::newRow("close deletes it") << QStringLiteral("Close Tab") << true;
    }
    void answeringTheQuestion()
    {
        QFETCH(QString, button);
        QFETCH(bool, tabGoes);
        Tab tab(session());
        tab->setHasInputData(true);
        tab->closeUi();
        // Held weakly because answering deletes the box; a plain pointer would dangle when it is
        // checked after the click.
        QPointer<Dialogs::MessageWindow> box = tab->getCloseConfirmationDialog();
        QVERIFY(box);

        QVERIFY(TestSupport::clickButton(box, button));
        dropDeferredDeletes();

        QCOMPARE(tab.tab.isNull(), tabGoes);
        // Only a tab that stayed may be called through; in the other row the pointer is null by
        // now.
        if (!tabGoes) {
            // Both must be cleared: if the tab kept the answered box as its current question, the
            // close below would have no new one to show.
            QVERIFY(!box);
            QVERIFY(!tab->getCloseConfirmationDialog());
            // A later close asks anew.
            tab->closeUi();
            QVERIFY(tab->getCloseConfirmationDialog());
        }
    }

    void historyOfTheChosenContacts_data()
    {
        QTest::addColumn<QStringList>("chosen");
        // The stored chats differ in length, so the row count tells which one was picked: 2 for
        // Ada's own chat, 3 for the group chat, 1 for the room that must not match.
        QTest::addColumn<int>("rows");
        // The one-to-one chat with Ada has 2 messages; the group chat of Ada, Bo and the user 3.
        QTest::newRow("one contact") << QStringList{kAda} << 2;
        // Only Bo and Ada are chosen, while the stored group chat also lists the user, so the tab
        // has to count the user in to find it.
        QTest::newRow("two contacts") << QStringList{kBo, kAda} << 3;
    }
    void historyOfTheChosenContacts()
    {
        QFETCH(QStringList, chosen);
        QFETCH(int, rows);
        const QString own = TestSupport::ownJid(session());
        // With an empty own address the stored participants would be wrong and the lookup would
        // fail for a misleading reason.
        QVERIFY(!own.isEmpty());
        QHash<QString, Zelq::Contacts::ContactPtr> contacts{
            {kAda, TestSupport::addCreationContact(session(), kAda, QStringLiteral("Ada"))},
            {kBo, TestSupport::addCreationContact(session(), kBo, QStringLiteral("Bo"))}};
        QVERIFY(contacts.value(kAda) && contacts.value(kBo));
        TestSupport::simChat().addChatHistory(kAda, Zelq::Controllers::ChatType::E1To1, {own, kAda},
                                              {QStringLiteral("a1"), QStringLiteral("a2")});
        // Stored in another order and letter case than the tab will ask for.
        TestSupport::simChat().addChatHistory(QStringLiteral("alias-1@creation.test"),
                                              Zelq::Controllers::ChatType::EGroupAlias,
                                              {kBo.toUpper(), own, kAda},
                                              {QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3")});
        // A chat with the same people of another type is not the group history.
        TestSupport::simChat().addChatHistory(QStringLiteral("room@creation.test"),
                                              Zelq::Controllers::ChatType::EGroupChat, {own, kAda, kBo},
                                              {QStringLiteral("r1")});
        Tab tab(session());
        QSignalSpy modelChanged(tab.tab.data(), &CreationUiData::messageModelChanged);
        // Watches the selection model through the append and the clear below and reports
        // inconsistent row signals as test failures.
        QAbstractItemModelTester selectionTester(tab->getContactSelectionModel(),
                                                 QAbstractItemModelTester::FailureReportingMode::QtTest);

        QList<Zelq::Contacts::ContactPtr> picked;
        for (const QString& jid : chosen)
            picked << contacts.value(jid);
        tab->appendContacts(picked);

        QVERIFY(tab->getMessageModel());
        QAbstractItemModelTester tester(tab->getMessageModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(tab->getMessageModel()->rowCount(), rows);
        // One announcement for each contact added, not for each call: two contacts passed in a
        // single appendContacts() give 2.
        QCOMPARE(modelChanged.count(), chosen.size());
        QCOMPARE(modelChanged.last().at(0).value<QAbstractItemModel*>(), tab->getMessageModel());

        // Clearing the choice leaves the shown model empty and announces nothing new.
        tab->getContactSelectionModel()->clear();
        QCOMPARE(tab->getMessageModel()->rowCount(), 0);
        // The history object goes, while the message model stays in place with no rows, so a view
        // bound to the model keeps a valid one.
        QVERIFY(!tab->getChatHistory());
        QCOMPARE(modelChanged.count(), chosen.size());
    }

    void contactWithoutAddressGivesNoContext()
    {
        Zelq::Contacts::ContactPtr ada = TestSupport::addCreationContact(session(), kAda, QStringLiteral("Ada"));
        QVERIFY(ada);
        // This message is the bait: if the contact without an address were simply skipped, Ada's
        // chat would be found and the model would have 1 row instead of 0.
        TestSupport::simChat().addChatHistory(kAda, Zelq::Controllers::ChatType::E1To1,
                                              {TestSupport::ownJid(session()), kAda}, {QStringLiteral("a1")});
        Zelq::Contacts::ContactPtr nameOnly = session()->contactsManager()->createContact(-1);
        QVERIFY(nameOnly);
        Tab tab(session());

        tab->appendContacts({ada, nameOnly});

        // Unlike after clearing the choice, a history object exists here; it just has no context,
        // shown by the id -1.
        QVERIFY(tab->getChatHistory());
        QCOMPARE(tab->getChatHistory()->getContextId(), -1);
        QCOMPARE(tab->getMessageModel()->rowCount(), 0);
    }

    // The input and the history preview share the smiley table of the session's chat controller.
    void smileyTableIsTheChatControllers()
    {
        Zelq::Controllers::XmppChatController* controller = session()->xmppChatController();
        // Checked first because two null pointers would compare equal below and the test would
        // pass without proving anything.
        QVERIFY(controller && controller->smileyModel());
        Zelq::Contacts::ContactPtr ada = TestSupport::addCreationContact(session(), kAda, QStringLiteral("Ada"));
        QVERIFY(ada);
        Tab tab(session());

        // The cast gives both sides the same type, which QCOMPARE needs.
        QCOMPARE(tab->getSmileyModel(), static_cast<QObject*>(controller->smileyModel()));
        tab->appendContacts({ada});
        QVERIFY(tab->getChatHistory());
        QCOMPARE(tab->getChatHistory()->getSmileys(), controller->smileyModel());
    }

    void withoutChatControllerThereIsNoSmileyTable()
    {
        Tab tab(nullptr);
        // Starts after the tab is built, so that only what getSmileyModel() logs is counted.
        TestSupport::LogCapture log;

        QVERIFY(!tab->getSmileyModel());
        // Matched by its wording, which includes the checked expression: renaming that member or
        // rewording the assertion message means changing this text too.
        QCOMPARE(log.texts(4).filter(QStringLiteral("m_SessionManager->xmppChatController() failed. Returning from "
                                                    "failed assertion with return value"))
                     .size(),
                 1);
    }

    void cloudVariantLoadsNoHistory()
    {
        // Released first because the assignment below builds the new session before dropping the
        // old one, which would leave two alive at once.
        m_Session.reset();
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(QMap<int, QVariant>{}, QStringList{},
                                                                     QStringLiteral("pluvo"));
        Zelq::Contacts::ContactPtr ada = TestSupport::addCreationContact(session(), kAda, QStringLiteral("Ada"));
        QVERIFY(ada);
        // With a stored message present, the missing model below comes from the variant and not
        // from an empty history. The same choice gives one announcement in
        // historyOfTheChosenContacts().
        TestSupport::simChat().addChatHistory(kAda, Zelq::Controllers::ChatType::E1To1,
                                              {TestSupport::ownJid(session()), kAda}, {QStringLiteral("a1")});
        Tab tab(session());
        QSignalSpy modelChanged(tab.tab.data(), &CreationUiData::messageModelChanged);

        tab->appendContacts({ada});

        QCOMPARE(modelChanged.count(), 0);
        QVERIFY(!tab->getMessageModel());
        QVERIFY(!tab->getChatHistory());
    }

    void searchTextReachesTheSearchOnlyForSearchingForms_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("searches");
        // The casts are needed because the column is declared int and QtTest rejects a streamed
        // value of another type, such as the enum itself.
        QTest::newRow("message") << int(Modes::NewMessage) << true;
        QTest::newRow("space") << int(Modes::NewPluvoSpace) << true;
        QTest::newRow("room invitation") << int(Modes::NewMyRoomInvitation) << true;
        QTest::newRow("contact") << int(Modes::NewContact) << false;
        QTest::newRow("group") << int(Modes::NewContactGroup) << false;
    }
    void searchTextReachesTheSearchOnlyForSearchingForms()
    {
        QFETCH(int, mode);
        QFETCH(bool, searches);
        Tab tab(session(), mode);
        QSignalSpy changed(tab.tab.data(), &CreationUiData::searchTextChanged);
        QSignalSpy searched(tab->getSearchManager(), &Utils::Search::SearchManager::searchTextChanged);

        tab->setSearchText(QStringLiteral("ad"));
        // The same text again must announce nothing, so both counts below stay at 1 or, for the
        // search in the forms that do not search, 0.
        tab->setSearchText(QStringLiteral("ad"));

        QCOMPARE(tab->getSearchText(), QStringLiteral("ad"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(searched.count(), searches ? 1 : 0);
        // The tab keeps the text in every mode; only the searching forms pass it on, and for the
        // others the search text stays empty.
        QCOMPARE(tab->getSearchManager()->searchText(), searches ? QStringLiteral("ad") : QString());
    }

    // A new message outside the cloud variant lists the group chats among the contacts it
    // finds; the tab's chosen contacts reach that list through its selection model.
    void newMessageListsGroupChats_data()
    {
        QTest::addColumn<bool>("groupChats");
        QTest::addColumn<bool>("rooms");
        // Expected only when both keys are on; either one being off is enough to drop the group.
        QTest::addColumn<bool>("listed");
        QTest::newRow("both keys") << true << true << true;
        QTest::newRow("no group chats key") << false << true << false;
        QTest::newRow("no rooms key") << true << false << false;
    }
    void newMessageListsGroupChats()
    {
        QFETCH(bool, groupChats);
        QFETCH(bool, rooms);
        QFETCH(bool, listed);
        m_Session.reset();
        // The configuration has to be in place before the tab is built, so the session from init()
        // is replaced. The first key carries the group chats column, the second the rooms column.
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(QMap<int, QVariant>{{158, groupChats}, {499, rooms}},
                                                                     QStringList(), QStringLiteral("desktop"));
        Tab tab(session(), Modes::NewMessage);
        QAbstractItemModel* found = tab->getSearchManager()->getModel();
        QVERIFY(found);
        const QStringList groups = TestSupport::groupNames(found);
        // Makes sure the list is filled at all; otherwise an empty model would pass the rows that
        // expect no group chats. On failure the groups found are printed.
        QVERIFY2(groups.contains(QStringLiteral("My Contacts")), qPrintable(groups.join(',')));
        QCOMPARE(groups.contains(QStringLiteral("Group Chats")), listed);
    }

    void formSourceByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("source");
        // QtTest stores a plain string literal as a QString, so these values fit the column
        // without a wrapper.
        QTest::newRow("message") << int(Modes::NewMessage) << "qrc:/windows/MainWindow/CreationUi/CreateChatUi.qml";
        QTest::newRow("space") << int(Modes::NewPluvoSpace) << "qrc:/windows/MainWindow/CreationUi/CreateSpaceUi.qml";
        QTest::newRow("contact") << int(Modes::NewContact)
                                 << "qrc:/windows/CommunicationsWindow/ContactCard/ContactCard.qml";
        QTest::newRow("group") << int(Modes::NewContactGroup) << "qrc:/windows/MainWindow/CreationUi/CreateGroupUi.qml";
        QTest::newRow("room invitation") << int(Modes::NewMyRoomInvitation)
                                         << "qrc:/windows/MainWindow/CreationUi/CreateMyRoomInvitationUi.qml";
        // A number that none of the forms above uses: the source must be empty, which is also how
        // the test body recognises this row.
        QTest::newRow("unknown") << 7 << QString();
    }
    void formSourceByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, source);
        Tab tab(session(), mode);
        TestSupport::LogCapture log;

        QCOMPARE(tab->getSource(), source);
        // The unknown mode is reported exactly once for the single getSource() call, and the known
        // ones not at all.
        QCOMPARE(log.lines().filter(QStringLiteral("Unsupported mode")).size(), source.isEmpty() ? 1 : 0);
    }

    void finalActionsAskTheCoreAndCloseTheTab_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("request");
        QTest::newRow("group") << int(Modes::NewContactGroup) << QStringLiteral("contacts.createGroup");
        QTest::newRow("room invitation") << int(Modes::NewMyRoomInvitation) << QStringLiteral("comms.inviteToMyRoom");
    }
    void finalActionsAskTheCoreAndCloseTheTab()
    {
        QFETCH(int, mode);
        QFETCH(QString, request);
        Zelq::Contacts::ContactPtr ada = TestSupport::addCreationContact(session(), kAda, QStringLiteral("Ada"));
        Zelq::Contacts::ContactPtr bo = TestSupport::addCreationContact(session(), kBo, QStringLiteral("Bo"));
        QVERIFY(ada && bo);
        Tab tab(session(), mode);
        // Bo is added before Ada so that the checks below can tell the order of choosing from an
        // alphabetical one.
        tab->appendContacts({bo, ada});

        if (mode == Modes::NewContactGroup)
            tab->createGroupAndCloseUi(QStringLiteral("Team"));
        else
            tab->sendMyRoomInviteAndCloseUi();
        dropDeferredDeletes();

        QVERIFY(!tab.tab);
        // Read after the tab has gone: the simulator keeps the requests, so the closing tab must
        // have sent its own before its deletion.
        const QList<QVariantMap> seen = TestSupport::requestsNamed(request);
        QCOMPARE(seen.size(), 1);
        if (mode == Modes::NewContactGroup) {
            QCOMPARE(seen.first().value(QStringLiteral("name")).toString(), QStringLiteral("Team"));
            QCOMPARE(seen.first().value(QStringLiteral("parentId")).toInt(), -1);
            QCOMPARE(seen.first().value(QStringLiteral("flags")).toInt(), 0);
            // A group is requested by contact ids, an invitation by addresses; both keep the order
            // in which the contacts were chosen.
            QCOMPARE(seen.first().value(QStringLiteral("contactIds")).toList(),
                     (QVariantList{bo->getId(), ada->getId()}));
        } else {
            QCOMPARE(seen.first().value(QStringLiteral("contacts")).toStringList(), (QStringList{kBo, kAda}));
        }
    }

    void startingSignalsAndCloses_data()
    {
        QTest::addColumn<bool>("space");
        QTest::newRow("chat") << false;
        QTest::newRow("space") << true;
    }
    void startingSignalsAndCloses()
    {
        QFETCH(bool, space);
        Tab tab(session(), space ? Modes::NewPluvoSpace : Modes::NewMessage);
        // Both signals are watched in both rows, so that starting one kind is also shown not to
        // start the other. The spies keep what they recorded after the tab is deleted, which is
        // why they can be read at the end.
        QSignalSpy chat(tab.tab.data(), &CreationUiData::startChat);
        QSignalSpy spaceStarted(tab.tab.data(), &CreationUiData::startPluvoConversation);

        if (space)
            tab->startPluvoConversationAndCloseUi(QStringLiteral("Plans"));
        else
            tab->startChatAndCloseUi(QStringLiteral("Hello"));
        dropDeferredDeletes();

        QVERIFY(!tab.tab);
        QCOMPARE(chat.count(), space ? 0 : 1);
        QCOMPARE(spaceStarted.count(), space ? 1 : 0);
        QCOMPARE((space ? spaceStarted : chat).first().at(0).toString(),
                 space ? QStringLiteral("Plans") : QStringLiteral("Hello"));
    }

    void contactCardClosingDeletesTheTab()
    {
        Tab tab(session(), Modes::NewContact);
        QVERIFY(tab->getContactCardData());
        // Stands in for the card closing itself: the tab must listen to this signal and go,
        // without closeUi() being called.
        emit tab->getContactCardData()->close();
        dropDeferredDeletes();
        QVERIFY(!tab.tab);
    }

    void spaceNameIsAnnouncedOnChange()
    {
        Tab tab(session(), Modes::NewPluvoSpace);
        QSignalSpy changed(tab.tab.data(), &CreationUiData::spaceNameChanged);
        tab->setSpaceName(QStringLiteral("Plans"));
        // Setting an equal name is silent, so the count stays at 1 after two calls.
        tab->setSpaceName(QStringLiteral("Plans"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tab->getSpaceName(), QStringLiteral("Plans"));
    }
};

// The class is declared in a source file, so the moc output included below is what defines its
// meta-object; without it the test does not link.
QTEST_MAIN(TestCreationUiData)

#include "tst_creation_ui_data.moc"
