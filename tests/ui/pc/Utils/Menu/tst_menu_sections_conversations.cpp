// The sections that list the user's conversations: in the main window's Conversations menu
// and as transfer and conference targets of a conversation, over a window manager bound to
// the simulated session as the application binds it.
#include "Providers/factory.h"
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/current_communications_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/transfer_conference_handler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <configured_session.h>
#include <language_guard.h>
#include <marking_translator.h>
#include <main_window_fixture.h>
#include <sim_requests.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <bound_window_manager.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
namespace MenuBar = Utils::MenuBar;

namespace {

// Two of the seed's contacts (platform/zelq/tests/seeds/desktop.json).
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");


// A menu with a store that registers its entries; the store goes first.
struct Section
{
    // The context names the window the menu belongs to: EMainWindow where conversations are
    // listed, ECommsWindow where a conversation's own menu is filled.
    explicit Section(unsigned windowContext) : model(nullptr, windowContext) {}
    QStringList texts() const
    {
        // Takes every entry in row order, hidden ones included, so a caller that cares about
        // visibility must check it separately. A separator contributes an empty string, which lets
        // a test see where an entry sits between separators.
        QStringList out;
        for (MenuItem* item : model.getItems())
            out << item->getText();
        return out;
    }
    // Members are destroyed in reverse order, so the model must stay declared first: the tester
    // and the store both go while the model and its entries still exist.
    MenuModel model;
    // In QtTest mode a broken row insertion or removal fails the running test instead of only
    // printing a warning or aborting the program.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    Utils::MenuActionStore store{nullptr, nullptr, nullptr, nullptr, nullptr};
};

} // namespace

// Each test builds its own BoundWindowManager first and its Section second, so the section is
// destroyed before the manager and controller that its handler was given. Conversations are
// changed through the simulation, and the menu is then polled with the QTRY macros, which keep
// events running until the change arrives. A plain QCOMPARE marks a result that must already hold
// at that moment.
class TestMenuSectionsConversations : public QObject
{
    Q_OBJECT

private slots:
    // One environment serves all the tests in the class. It is released in cleanupTestCase, inside
    // the test run, instead of waiting for the test object's destructor.
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // One entry per conversation, opening the conversation's own Communication menu, under a
    // heading that tells whether any is open.
    void conversationsInTheConversationsMenu()
    {
        TestSupport::BoundWindowManager bound;
        Section s(MenuBar::WindowContext::EMainWindow);
        // The handler is handed the store and the model but never this item, so the heading is
        // made through the store and added to the model before the handler is constructed.
        MenuItem* heading = s.store.createMenuItem(
            Utils::MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, MenuBar::ItemType::EText,
                                     MenuBar::TextId::EActiveCommunications),
            &s.model);
        QVERIFY(heading);
        s.model.addMenuItem(heading);
        new Utils::CurrentCommunicationsHandler(&s.model, &s.store, &bound.manager, bound.controller(), &s.model);
        // No waiting here: the constructor itself must set the heading's text, and with no
        // conversation open the heading is the only row.
        QCOMPARE(s.texts(), QStringList{QStringLiteral("No active communications")});

        TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}});
        // Row 0 is the heading and row 1 the new conversation. Once the row is there the heading
        // must have changed too, so the next check does not wait.
        QTRY_COMPARE(s.model.rowCount(), 2);
        QCOMPARE(heading->getText(), QStringLiteral("Active communications"));
        CommunicationSession* conv = bound.conversation(kHugo);
        QVERIFY(conv);
        Utils::CommunicationSessionUiData* uiData = bound.manager.getUiData(conv);
        QVERIFY(uiData);
        MenuItem* entry = s.model.getItemAt(1);
        QCOMPARE(entry->getText(), uiData->getTitle());
        MenuItem* commsMenu = uiData->getMenuBarHandler()->getMenuItem(MenuBar::MenuId::ECommunication);
        QVERIFY(commsMenu);
        // Without this check the comparison below would also pass if both menus were null. The two
        // pointers must be equal, meaning that the entry opens the very same model and not a copy.
        QVERIFY(entry->getMenuModel());
        QCOMPARE(entry->getMenuModel(), commsMenu->getMenuModel());
        // The new title must reach the entry within the call, since the check that follows does
        // not wait.
        uiData->setTitle(QStringLiteral("Renamed"));
        QCOMPARE(entry->getText(), QStringLiteral("Renamed"));

        // From here on only the model and the heading are used; the pointers to the entry, the
        // conversation and its UI data are left alone because the conversation is going away.
        TestSupport::simConversations().endConversation(kHugo);
        QTRY_COMPARE(s.model.rowCount(), 1);
        QCOMPARE(heading->getText(), QStringLiteral("No active communications"));
    }

    // The heading counts every open conversation, those open before the menu was made as
    // well, and changes only with the first and the last; an entry goes with its
    // conversation and shows at most 60 characters of its title.
    void headingCountsEveryConversation_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("open before the menu") << true;
        // Both rows run through the same final checks; only the moment at which the first
        // conversation opens differs.
        QTest::newRow("opened after the menu") << false;
    }
    void headingCountsEveryConversation()
    {
        QFETCH(bool, openBefore);
        TestSupport::BoundWindowManager bound;
        Section s(MenuBar::WindowContext::EMainWindow);
        MenuItem* heading = s.store.createMenuItem(
            Utils::MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, MenuBar::ItemType::EText,
                                     MenuBar::TextId::EActiveCommunications),
            &s.model);
        QVERIFY(heading);
        s.model.addMenuItem(heading);
        // Gives null until the conversation is known, so it can be polled with QTRY_VERIFY. It
        // looks the data up afresh on each call instead of keeping a pointer.
        const auto uiDataOf = [&bound](const QString& jid) {
            CommunicationSession* conv = bound.conversation(jid);
            return conv ? bound.manager.getUiData(conv) : nullptr;
        };
        if (openBefore) {
            TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}});
            // The UI data has to exist before the handler is made. Otherwise the conversation
            // could arrive afterwards and this row would test the same path as the other one.
            QTRY_VERIFY(uiDataOf(kHugo));
        }
        auto* handler =
            new Utils::CurrentCommunicationsHandler(&s.model, &s.store, &bound.manager, bound.controller(), &s.model);
        // The spy can only be attached after construction, so a title set by the constructor is
        // not counted.
        QSignalSpy titleChanges(handler, &Utils::CurrentCommunicationsHandler::sectionTitleChanged);
        // A spy that failed to connect would stay at 0, and the later checks that the count has
        // not changed would pass without proving anything.
        QVERIFY(titleChanges.isValid());
        if (!openBefore) {
            QCOMPARE(heading->getText(), QStringLiteral("No active communications"));
            TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}});
            QTRY_COMPARE(s.model.rowCount(), 2);
            QCOMPARE(titleChanges.count(), 1);
        }
        // For a conversation opened before the menu this is the first check of the rows, and it
        // does not wait: the constructor must have listed it already.
        QCOMPARE(s.model.rowCount(), 2);
        QCOMPARE(s.model.getItemAt(1)->getText(), uiDataOf(kHugo)->getTitle());
        QCOMPARE(heading->getText(), QStringLiteral("Active communications"));
        QCOMPARE(handler->property("sectionTitle").toString(), QStringLiteral("Active communications"));
        // The count is 1 here when the conversation opened after the menu, while the other case
        // leaves it unchecked. Later checks therefore compare with this value instead of a fixed
        // number.
        const int changes = titleChanges.count();

        TestSupport::simConversations().createConversation(kElsa, {{QStringLiteral("chat"), true}});
        QTRY_COMPARE(s.model.rowCount(), 3);
        QCOMPARE(titleChanges.count(), changes);
        Utils::CommunicationSessionUiData* elsa = uiDataOf(kElsa);
        QVERIFY(elsa);
        MenuItem* elsaEntry = s.model.getItemAt(2);
        // 61 characters is one over the limit: the first 59 are kept and three dots follow, 62
        // characters in all. The title of exactly 60 set next must come through unshortened.
        elsa->setTitle(QString(61, QLatin1Char('x')));
        QCOMPARE(elsaEntry->getText(), QString(59, QLatin1Char('x')) + QStringLiteral("..."));
        elsa->setTitle(QString(60, QLatin1Char('y')));
        QCOMPARE(elsaEntry->getText(), QString(60, QLatin1Char('y')));

        TestSupport::simConversations().endConversation(kHugo);
        QTRY_COMPARE(s.model.rowCount(), 2);
        // The same item moves up from row 2 to row 1. Comparing pointers shows that removing one
        // conversation does not rebuild the entries of the others.
        QCOMPARE(s.model.getItemAt(1), elsaEntry);
        QCOMPARE(heading->getText(), QStringLiteral("Active communications"));
        QCOMPARE(titleChanges.count(), changes);

        TestSupport::simConversations().endConversation(kElsa);
        QTRY_COMPARE(s.model.rowCount(), 1);
        QCOMPARE(heading->getText(), QStringLiteral("No active communications"));
        // Only the last conversation's end adds a change: a count of 1 before the second
        // conversation opened becomes 2 here.
        QCOMPARE(titleChanges.count(), changes + 1);
    }

    // The heading takes the interface language at once, without a conversation event.
    void headingFollowsTheLanguage()
    {
        TestSupport::LanguageGuard language;
        TestSupport::BoundWindowManager bound;
        Section s(MenuBar::WindowContext::EMainWindow);
        MenuItem* heading = s.store.createMenuItem(
            Utils::MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, MenuBar::ItemType::EText,
                                     MenuBar::TextId::EActiveCommunications),
            &s.model);
        s.model.addMenuItem(heading);
        new Utils::CurrentCommunicationsHandler(&s.model, &s.store, &bound.manager, bound.controller(), &s.model);
        QCOMPARE(heading->getText(), QStringLiteral("No active communications"));
        {
            // The translator is given the handler's class name as its context, and the heading
            // must show the source text with T: in front. The inner braces end the translator's
            // life, which is what brings the plain text back.
            TestSupport::MarkingTranslator marking("Utils::CurrentCommunicationsHandler");
            QTRY_COMPARE(heading->getText(), QStringLiteral("T:No active communications"));
        }
        // Back, so no language change is left for the next test.
        QTRY_COMPARE(heading->getText(), QStringLiteral("No active communications"));
    }

    // A conversation's other conversations with calls are its transfer targets, in the
    // section of the menu where the handler was made, coming and going with them.
    void otherConversationsAreTransferTargets()
    {
        TestSupport::BoundWindowManager bound;
        const QVariantMap withCall{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        TestSupport::simConversations().createConversation(kHugo, withCall);
        CommunicationSession* own = bound.conversation(kHugo);
        QVERIFY(own);
        QTRY_VERIFY(bound.manager.getUiData(own));

        // As the Transfer To menu: the executives between the first two separators, the
        // conversations before the third.
        Section s(MenuBar::WindowContext::ECommsWindow);
        s.model.addSeparator();
        MenuItem* before = s.model.addSeparator();
        MenuItem* after = s.model.addSeparator();
        new Utils::TransferConferenceHandler(&s.model, true, QString(), &bound.manager, bound.controller(), own,
                                             &s.model);
        // Hugo's conversation already has a call, yet nothing is added to the three separators: a
        // conversation is not a target for itself.
        QCOMPARE(s.model.rowCount(), 3);

        TestSupport::simConversations().createConversation(kElsa, withCall);
        TestSupport::simCalls().setCallState(kHugo, CallBasePtr::Connected);
        TestSupport::simCalls().setCallState(kElsa, CallBasePtr::Connected);
        const QString elsa = bound.signedIn.session()->contactsManager()->getContactByJid(kElsa)->getDisplayName();
        // The new entry lands in front of the last separator. The separator at row 1 stays there
        // and the one at row 2 moves to row 3.
        QTRY_COMPARE(s.texts(), (QStringList{QString(), QString(), elsa, QString()}));
        QCOMPARE(s.model.indexOf(before), 1);
        QCOMPARE(s.model.indexOf(after), 3);
        // The texts above include hidden entries, so visibility needs its own check before the
        // entry is triggered.
        QTRY_VERIFY(s.model.getItemAt(2)->isVisible());

        s.model.getItemAt(2)->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 1);

        TestSupport::simConversations().endConversation(kElsa);
        QTRY_COMPARE(s.model.rowCount(), 3);
    }

    // A group conversation lists its participants, each with the participant menu; they come
    // and go with the conversation's participants, and hide while it is one-to-one.
    void participantsOfTheConversation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("group") << QStringLiteral("group") << true;
        QTest::newRow("one-to-one") << QStringLiteral("oneToOne") << false;
    }
    void participantsOfTheConversation()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        TestSupport::BoundWindowManager bound;
        const QString room = QStringLiteral("team@rooms.kestrov.invalid");
        TestSupport::simConversations().createConversation(room, {{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}});
        CommunicationSession* conv = bound.conversation(room);
        QVERIFY(conv);
        QTRY_VERIFY(bound.manager.getUiData(conv));
        Utils::CommunicationSessionUiData* uiData = bound.manager.getUiData(conv);
        QAbstractItemModel* participants = uiData->getParticipantsSortedNoGroup();
        QVERIFY(participants);

        Section s(MenuBar::WindowContext::ECommsWindow);
        new Utils::CommsParticipantsHandler(&s.model, participants, bound.signedIn.session()->contactsManager(),
                                            &bound.factory, nullptr, conv, &s.model);
        // Names are sorted here and in the expected list, so the comparison does not depend on the
        // order of the rows.
        const auto shownNames = [&s]() {
            QStringList names;
            for (MenuItem* item : s.model.getItems())
                if (item->isVisible())
                    names << item->getText();
            names.sort();
            return names;
        };
        // Rows may already be present, so later counts are relative to this one. Both kinds of
        // conversation must gain two rows: in a one-to-one conversation the participants are in
        // the model but hidden.
        const int before = s.model.rowCount();
        TestSupport::simConversations().participantJoins(room, kHugo);
        TestSupport::simConversations().participantJoins(room, kElsa);
        QTRY_COMPARE(s.model.rowCount(), before + 2);
        const auto contacts = bound.signedIn.session()->contactsManager();
        QStringList expected{contacts->getContactByJid(kHugo)->getName(), contacts->getContactByJid(kElsa)->getName()};
        expected.sort();
        // The visible names must match exactly, so any row counted before the two joined has to be
        // hidden as well.
        QCOMPARE(shownNames(), shown ? expected : QStringList());
        for (MenuItem* item : s.model.getItems())
            if (item->isVisible())
                QVERIFY(item->getMenuModel() && item->getMenuModel()->rowCount() > 0);

        TestSupport::simConversations().participantLeaves(room, kHugo, 0);
        QTRY_COMPARE(s.model.rowCount(), before + 1);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

// Supplies main, which runs the private slots in order of declaration and repeats a test for each
// row of its _data function. The moc include must stay below, because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestMenuSectionsConversations)

#include "tst_menu_sections_conversations.moc"
