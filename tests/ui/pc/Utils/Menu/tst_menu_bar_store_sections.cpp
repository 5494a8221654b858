/*
 * Builds menu bars holding a single menu and checks which section handlers, entries and log
 * messages come out of them. A test sets up its own conversation fixture, wraps the layout items
 * it is about with oneMenu(), hands the layout to a MenuBarHandler and calls createActions(); only
 * after that call does it look at handlers, entries or logs. Some tests then change the
 * conversation's state or contact and expect the existing entries to follow. The fixtures come and
 * go with their test, while one sandboxed simulator spans the whole run.
 */
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/selection_actions_handler.h"
#include "Utils/communication_session_ui_data.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

namespace MB = Utils::MenuBar;
using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using ItemType = MB::ItemType;

namespace {

const QString kPeer = QStringLiteral("bob@kestrov.invalid");

MenuBarLayout oneMenu(unsigned windowContext, const QVector<MenuBarLayoutItem>& entries)
{
    MenuBarLayout layout(windowContext, int(MB::Context::EInvalid));
    // Drops whatever the constructor filled in, so the menu added below is the only item and can
    // be reached as getItemAt(0).
    layout.getSubItems().clear();
    MenuBarLayoutItem menu(windowContext, ItemType::EMenu, int(MB::MenuId::ECommunication));
    for (const MenuBarLayoutItem& entry : entries)
        menu.addSubItem(entry);
    layout.addItem(menu);
    return layout;
}

// The core actions an included layout brings, in order.
QList<int> idsOf(unsigned windowContext, MB::Context::Value context)
{
    QList<int> ids;
    // Reads the ids from a freshly built layout instead of listing them here, so the tests keep up
    // when entries are added to or removed from that layout.
    const MenuBarLayout layout(windowContext, int(context));
    for (const MenuBarLayoutItem& item : layout.getSubItems())
        ids << item.getId();
    return ids;
}

} // namespace

class TestMenuBarStoreSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    // QtTest calls this after the last test function, when the fixtures, being locals of the
    // tests, are already gone.
    void cleanupTestCase() { m_Sim.reset(); }

    // A layout met twice brings its entries twice but one handler.
    void includedLayoutTwiceOneHandler()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        Utils::CommunicationSessionUiData* uiData = f.uiData();
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        const MenuBarLayoutItem selected(ctx, ItemType::ELayout, int(MB::Context::EContactsCommsActions));
        auto* bar = new MenuBarHandler(oneMenu(ctx, {selected, selected}), f.session(), nullptr, f.factory(),
                                       nullptr, nullptr, nullptr, nullptr, uiData);
        bar->createActions();
        MenuModel* menu = bar->getMenuModel()->getItemAt(0)->getMenuModel();
        // The tester checks the model as soon as it is constructed, so it comes after
        // createActions() has filled the menu; an inconsistency is reported as a test failure.
        QAbstractItemModelTester tester(menu);
        const QList<int> ids = idsOf(ctx, MB::Context::EContactsCommsActions);
        // ids.first() below must not be called on an empty list.
        QVERIFY(!ids.isEmpty());
        // The same layout item was passed twice, so one id is expected to yield two entries, while
        // the handler count below stays at 1.
        QCOMPARE(bar->getMenuItems(ids.first()).size(), 2);
        QCOMPARE(bar->findChildren<Utils::SelectionActionsHandler*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    // The helper menus of the contact-list and parked-call groups go with their menu at once,
    // also when no event loop runs any more.
    void helperMenusGoWithTheirMenu()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        std::unique_ptr<Providers::MenuActionProvider> menuActions(Providers::MenuActionProvider::create(nullptr));
        // Counts live QMenu widgets. A QMenu is a popup window and therefore listed as top-level
        // even when it has a parent.
        const auto menus = []() {
            int count = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                count += qobject_cast<QMenu*>(widget) ? 1 : 0;
            return count;
        };
        // Menus that already exist are counted first, so that only the difference made by this bar
        // matters.
        const int before = menus();
        const unsigned ctx = MB::WindowContext::EMainWindow;
        auto* bar = new MenuBarHandler(
            oneMenu(ctx, {MenuBarLayoutItem(ctx, ItemType::EActionGroup, int(MB::ActionGroupId::EContactListStyle)),
                          MenuBarLayoutItem(ctx, ItemType::EActionGroup, int(MB::ActionGroupId::ECallPullAndPark))}),
            f.session(), menuActions.get(), f.factory(), nullptr, nullptr, nullptr, nullptr, nullptr);
        bar->createActions();
        // Without this check the final comparison would also pass if no helper menu had ever been
        // created.
        QVERIFY(menus() > before);
        delete bar;
        // No events are processed between the delete and this count, so a menu released through
        // deleteLater() would still be counted and fail the test.
        QCOMPARE(menus(), before);
    }

    // An included layout of a context that has no section handler is refused by name.
    void unknownLayoutContextIsLogged()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        // Capturing starts before the bar exists, so messages from its constructor are caught as
        // well as those from createActions().
        TestSupport::LogCapture log;
        auto* bar = new MenuBarHandler(
            oneMenu(ctx, {MenuBarLayoutItem(ctx, ItemType::ELayout, int(MB::Context::EVoiceMailCommsActions))}),
            f.session(), nullptr, f.factory(), nullptr, nullptr, nullptr, nullptr, f.uiData());
        bar->createActions();
        QVERIFY(log.contains("invalid id: Utils::MenuBar::Context::Value(EVoiceMailCommsActions)", 4));
    }

    // The conversation's contact entries show while it is one-to-one only.
    void contactActionsFollowTheConversationKind()
    {
        TestSupport::ConversationFixture f;
        Zelq::Controllers::CommunicationSession* conversation = f.conversation(kPeer);
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> peer =
            f.session()->contactsManager()->getCreateContact(kPeer, true, false);
        QVERIFY(!peer.isNull());
        conversation->setContact(peer.Ptr());
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        auto* bar = new MenuBarHandler(
            oneMenu(ctx, {MenuBarLayoutItem(ctx, ItemType::ELayout, int(MB::Context::ECommsContactActions))}),
            f.session(), nullptr, f.factory(), nullptr, nullptr, nullptr, nullptr, f.uiData());
        bar->createActions();
        QCOMPARE(bar->findChildren<Utils::ContactActionsHandler*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        const QList<int> ids = idsOf(ctx, MB::Context::ECommsContactActions);
        QList<MenuItem*> items;
        for (int id : ids)
            items << bar->getMenuItems(id);
        // Compares totals: with one entry per id the sizes match, and a single missing or doubled
        // entry makes them differ.
        QCOMPARE(items.size(), ids.size());
        // Reads visibility anew on each call. One visible entry is enough for true, so the
        // one-to-one check tolerates entries that are hidden individually, whereas the group check
        // needs all of them hidden.
        const auto anyShown = [&items]() {
            for (MenuItem* item : items)
                if (item->isVisible())
                    return true;
            return false;
        };
        // Confirms that the conversation has a contact, so that the hiding checked below can be
        // put down to the Group flag and not to a missing contact.
        QVERIFY(conversation->property("contact").value<QObject*>());
        const bool oneToOneShows = anyShown();
        QVERIFY(oneToOneShows);

        // Sets only the Group bit and keeps the other state bits; the later mask with ~Group
        // clears just that bit again.
        conversation->setState(conversation->getState() | Zelq::Controllers::CommunicationSession::Group);
        QVERIFY(!anyShown());
        conversation->setState(conversation->getState() & ~Zelq::Controllers::CommunicationSession::Group);
        QCOMPARE(anyShown(), oneToOneShows);
    }

    // The conversation's contact entries act for whoever is the conversation's contact now;
    // the user's own contact leaves them with the one they had.
    void contactActionsFollowTheConversationContact()
    {
        TestSupport::ConversationFixture f;
        Zelq::Controllers::CommunicationSession* conversation = f.conversation(kPeer);
        const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = f.session()->contactsManager();
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> peer = contacts->getCreateContact(kPeer, true, false);
        QVERIFY(!peer.isNull());
        conversation->setContact(peer.Ptr());
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        auto* bar = new MenuBarHandler(
            oneMenu(ctx, {MenuBarLayoutItem(ctx, ItemType::ELayout, int(MB::Context::ECommsContactActions))}),
            f.session(), nullptr, f.factory(), nullptr, nullptr, nullptr, nullptr, f.uiData());
        // Declared after the fixture and the contacts, so the bar is destroyed before them, also
        // when a failing QVERIFY returns early.
        std::unique_ptr<MenuBarHandler> owner(bar);
        bar->createActions();
        auto* handler = bar->findChild<Utils::ContactActionsHandler*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(handler);
        QCOMPARE(handler->getSource(), peer.Ptr());

        // Someone not in the list: the entry that stores them shows.
        Zelq::Contacts::IContact* stranger = contacts->resolveAddress(QStringLiteral("+15550100")).Ptr();
        QVERIFY(stranger);
        conversation->setContact(stranger);
        // Compared straight after setContact() with no event loop in between, so the handler has
        // to switch its source synchronously.
        QCOMPARE(handler->getSource(), stranger);
        // The entry is fetched once and checked again after the next contact change, so the same
        // item must stay in place.
        MenuItem* add = bar->getMenuItem(MB::ActionId::EAddContact);
        QVERIFY(add && add->isVisible() && add->isEnabled());

        conversation->setContact(contacts->ownContact().Ptr());
        QCOMPARE(handler->getSource(), stranger);
        QVERIFY(add->isVisible());
    }

    // Cloud-service chats get no participants section; other group chats do.
    void participantsSectionByChatType_data()
    {
        // The column types and names must match the QFETCH lines in the test, hence the int casts
        // of the chat types.
        QTest::addColumn<int>("chatType");
        QTest::addColumn<int>("handlers");
        QTest::newRow("group chat") << int(Zelq::Controllers::ChatType::EGroupChat) << 1;
        QTest::newRow("cloud-service chat") << int(Zelq::Controllers::ChatType::EPluvoChat) << 0;
    }
    void participantsSectionByChatType()
    {
        QFETCH(int, chatType);
        QFETCH(int, handlers);
        TestSupport::ConversationFixture f;
        Zelq::Controllers::CommunicationSession* conversation =
            f.conversation(QStringLiteral("room@conference.kestrov.invalid"), Zelq::Controllers::CommunicationSession::Group);
        // Both rows start from a Group conversation and differ only in the chat type, which is set
        // before the bar is built.
        conversation->setChat(new Zelq::Controllers::ChatInterface(conversation->jid(), chatType, conversation), false);
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        auto* bar = new MenuBarHandler(
            oneMenu(ctx, {MenuBarLayoutItem(ctx, ItemType::EActionGroup, int(MB::ActionGroupId::ECommsParticipants))}),
            f.session(), nullptr, f.factory(), nullptr, nullptr, nullptr, nullptr, f.uiData());
        bar->createActions();
        // This search is recursive, so the row expecting 0 also rules out a handler nested deeper
        // than a direct child.
        QCOMPARE(bar->findChildren<Utils::CommsParticipantsHandler*>().size(), handlers);
    }
};

QTEST_MAIN(TestMenuBarStoreSections)
#include "tst_menu_bar_store_sections.moc"
