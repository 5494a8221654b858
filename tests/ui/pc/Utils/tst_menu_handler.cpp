/*
 * Checks the popup menus that MenuHandler builds on top of a simulated client: what they offer for
 * a given selection, in what order, and what choosing an entry sets off. The simulated client
 * lasts for the whole run, while init() makes a fresh session, factory, selection composites and
 * handler for each test and cleanup() takes them down in reverse. A test puts contacts or
 * conversations into the shared composites, calls the handler, and receives the finished menu
 * through openMenu, usually into an OpenedMenu that then owns it. The group step is also run
 * alone, on a menu of the test's own, through a member pointer. Menus are compared as lists of
 * strings made by describe().
 */
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/menu_handler.h"
#include "Utils/text_field_actions_handler.h"

#include <configured_session.h>
#include <log_capture.h>
#include <private_member.h>
#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <test_sandbox.h>

#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/MixedSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Providers::MenuActionId;
using Utils::MenuHandler;

namespace TestSupport {
// Names the method's signature and declares the function that hands out its address. The signature
// has to match the method exactly, or the instantiation below does not compile.
struct AddGroupEntriesTag
{
    using type = void (MenuHandler::*)(Zelq::Actions::Provider*, QMenu*, QAction*, int);
    // Declared only as a friend, so it is found through its argument: a call has to pass an
    // AddGroupEntriesTag.
    friend type privateMember(AddGroupEntriesTag);
};
// Access rules are not applied to the arguments of an explicit instantiation, which is why a
// member closed to this code may be named here.
template struct PrivateMember<AddGroupEntriesTag, &MenuHandler::addCustomContactActionsToMenu>;
} // namespace TestSupport

namespace {
// The tests look her up without adding her, so the simulated account has to hold her from the
// start.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

// The group fixture: three user groups of the test's own and four people. Ann is in Alpha
// and Beta, Bob in Alpha, Cat in none; Dir is a directory result, not in the list.
const QString kAnn = QStringLiteral("ann.groups@kestrov.invalid");
const QString kBob = QStringLiteral("bob.groups@kestrov.invalid");
const QString kCat = QStringLiteral("cat.groups@kestrov.invalid");
// Keep these in alphabetical order: setUpGroupFixture() compares them with the keys of a QMap,
// which come sorted.
const QStringList kFixtureGroups = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};

// Drops the mnemonic markers, so "&Chat" reads as "Chat". Every ampersand goes, including a
// doubled one that stands for a real character.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The actions of a menu up to `end`: "-" for a separator, a sub-menu as "Title:entry,entry",
// "(off)" before a disabled one.
QStringList describe(const QMenu* menu, const QAction* end = nullptr)
{
    QStringList out;
    // Hidden actions are listed as well, since only the enabled state is looked at.
    for (const QAction* action : menu->actions()) {
        // A null `end` matches no action, so the whole menu is described.
        if (action == end)
            break;
        QString text = action->isSeparator() ? QStringLiteral("-") : plain(action->text());
        if (const QMenu* sub = action->menu()) {
            QStringList entries;
            for (const QAction* entry : sub->actions())
                entries << plain(entry->text());
            // The colon is added even when the sub-menu is empty. An empty, disabled one therefore
            // reads "(off)Remove from Group:".
            text += QLatin1Char(':') + entries.join(QLatin1Char(','));
        }
        out << (action->isEnabled() ? text : QStringLiteral("(off)") + text);
    }
    return out;
}

// Finds an entry by the visible titles, ignoring mnemonics. If a sub-menu of that title lacks the
// entry, the search goes on to the next one; null means that none has it.
QAction* subMenuEntry(const QMenu* menu, const QString& subMenu, const QString& entry)
{
    for (const QAction* action : menu->actions()) {
        if (!action->menu() || plain(action->text()) != subMenu)
            continue;
        for (QAction* candidate : action->menu()->actions())
            if (plain(candidate->text()) == entry)
                return candidate;
    }
    return nullptr;
}

// A text field as the text-field actions reach it: through its meta-object.
class FakeField : public QObject
{
    Q_OBJECT
public:
    int selectAllCalls = 0;
    // Has to be invokable, or a call by name through the meta-object would not find it. The
    // counter shows that the call arrived, and how often.
    Q_INVOKABLE void selectAll() { ++selectAllCalls; }
};
} // namespace

// Holds one handler with everything it works on. The handler is given plain pointers to these
// objects, so it is made last and destroyed first.
class TestMenuHandler : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Session;
    std::unique_ptr<Providers::MenuActionProvider> m_MenuActions;
    std::unique_ptr<Providers::Factory> m_Factory;
    // The selected contacts or history entries. A test fills it before it asks the handler for a
    // menu.
    std::unique_ptr<Zelq::Actions::ContactSourceComposite> m_Contacts;
    // The selected conversations. Together with a contact in m_Contacts they lead to the mixed
    // menu.
    std::unique_ptr<Zelq::Actions::ActiveCommsSourceComposite> m_ActiveComms;
    std::unique_ptr<MenuHandler> m_Handler;

    Zelq::Actions::Provider* handlersProvider() const
    {
        // Searches direct children only, so a provider deeper in the object tree is not mistaken
        // for the handler's own. The tests ask for it after a menu was opened.
        return m_Handler->findChild<Zelq::Actions::Provider*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Takes the next menu the handler opens; checks it comes last, after aboutToOpenMenu,
    // with the null point, deleteOnClose and no model.
    struct OpenedMenu
    {
        // Counts from construction on, and the check below wants exactly one signal. Use a new
        // OpenedMenu for each menu whose `ok` is read.
        QSignalSpy about;
        std::unique_ptr<QMenu> menu;
        int opened = 0;
        QMetaObject::Connection connection;
        explicit OpenedMenu(MenuHandler* handler) : about(handler, &MenuHandler::aboutToOpenMenu)
        {
            connection = QObject::connect(handler, &MenuHandler::openMenu, handler,
                                          [this](QMenu* m, QPoint pos, bool del, Utils::Menu::MenuModel* model) {
                                              ++opened;
                                              // Takes ownership, as no window is there to delete
                                              // the menu on closing. A second menu would replace
                                              // and delete the first.
                                              menu.reset(m);
                                              // Evaluated while openMenu is being delivered, so a
                                              // count of 1 proves that aboutToOpenMenu came
                                              // earlier and not afterwards.
                                              ok = about.count() == 1 && pos.isNull() && del && !model;
                                          });
        }
        // The connection calls into this object, while the handler lives on. Without the
        // disconnect the next menu would reach a destroyed OpenedMenu.
        ~OpenedMenu() { QObject::disconnect(connection); }
        // Starts false, so a menu that never opened fails the same check as one opened wrongly.
        bool ok = false;
    };

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session->session(); }
    Zelq::Contacts::Contacts* contacts() const { return session()->contactsManager().Ptr(); }

    // Replaces the account's groups with the fixture's and adds its people; keys "ann", "bob",
    // "cat" and "dir" to the contacts, the group names to their ids.
    QMap<QString, Zelq::Contacts::IContact*> m_People;
    // Stays empty when the fixture is set up without groups.
    QMap<QString, int> m_GroupIds;
    // A failed check in here leaves only this function, not the calling test. A caller that must
    // not go on has to ask QTest::currentTestFailed().
    void setUpGroupFixture(bool withGroups = true)
    {
        for (const auto& group : contacts()->getGroups(true))
            contacts()->removeGroup(group->getId());
        if (withGroups) {
            for (const QString& name : kFixtureGroups)
                contacts()->addGroup(name);
            for (const auto& group : contacts()->getGroups(true))
                m_GroupIds.insert(group->getName(), group->getId());
            // The keys must be exactly the three names, so a group left over from the account
            // fails here too.
            QCOMPARE(m_GroupIds.keys(), kFixtureGroups);
        }
        const QList<QPair<QString, QStringList>> people = {
            {kAnn, {QStringLiteral("Alpha"), QStringLiteral("Beta")}},
            {kBob, {QStringLiteral("Alpha")}},
            {kCat, {}}};
        for (const auto& person : people) {
            // Without groups each name falls back to -1, so Ann is added with the ids -1 and -1.
            QVariantList ids;
            for (const QString& group : person.second)
                ids << m_GroupIds.value(group, -1);
            TestSupport::simPeople().addContact({{"jid", person.first},
                                                 {"displayName", person.first.section('.', 0, 0)},
                                                 {"groups", ids}});
            // Looked up at once, without waiting: the simulation has to have put the contact in
            // the list by the time addContact() returns.
            Zelq::Contacts::IContact* contact = contacts()->getContactByJid(person.first).Ptr();
            QVERIFY2(contact, qPrintable(person.first));
            m_People.insert(person.first.section('.', 0, 0), contact);
        }
        // Created but not added to the list, which makes it temporary. The "not stored" rows rely
        // on that.
        Zelq::Contacts::IContact* directory = contacts()->createContact(-1).Ptr();
        QVERIFY(directory && directory->isTemporary());
        m_People.insert(QStringLiteral("dir"), directory);
    }
    // The handler's group step on a menu of a marker, for the given people selected.
    std::unique_ptr<QMenu> groupEntriesFor(const QStringList& selection, int menuType,
                                           QAction** marker = nullptr)
    {
        // Adds to whatever is already selected; nothing is removed first. A test that needs
        // another selection starts from a fresh composite, as init() provides.
        for (const QString& key : selection)
            m_Contacts->addSource(m_People.value(key));
        auto menu = std::make_unique<QMenu>();
        // The step is told to insert before this action. It therefore marks where the inserted
        // entries end, and describe() stops at it.
        QAction* end = menu->addAction(QStringLiteral("marker"));
        Zelq::Actions::Provider* provider = m_Factory->createActionsProvider(menu.get(), true, nullptr);
        provider->setActionSource(m_Contacts.get());
        (m_Handler.get()->*privateMember(TestSupport::AddGroupEntriesTag()))(provider, menu.get(), end, menuType);
        // The menu owns the marker, so the pointer is valid only as long as the returned menu
        // lives.
        if (marker)
            *marker = end;
        return menu;
    }

private slots:
    void initTestCase()
    {
        // Made once and shared by all tests, so what a test changes must belong to the session
        // that cleanup() drops or be harmless to the tests after it.
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
    }
    void init()
    {
        // Both features are switched on because the tests look for the Chat and Audio Call
        // entries.
        m_Session = std::make_unique<TestSupport::ConfiguredSession>(
            QMap<int, QVariant>{{Zelq::Configuration::KChatEnabled, true},
                                {Zelq::Configuration::KAudioCallsEnabled, true}});
        m_MenuActions.reset(Providers::MenuActionProvider::create(nullptr));
        m_Factory = std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr);
        m_Contacts = std::make_unique<Zelq::Actions::ContactSourceComposite>(session()->config());
        m_ActiveComms = std::make_unique<Zelq::Actions::ActiveCommsSourceComposite>(session()->config(), QString());
        // Comes last, since it takes pointers to all the objects made above.
        m_Handler = std::make_unique<MenuHandler>(session(), m_Factory.get(), m_MenuActions.get(),
                                                  session()->config(), m_ActiveComms.get(), m_Contacts.get(),
                                                  nullptr, nullptr);
    }
    // Also called from the middle of contactsManagerIsTheSessions(), after which Qt Test calls it
    // again. Each step therefore has to work on members that are already empty.
    void cleanup()
    {
        // These are plain pointers to the session's contacts, so they are forgotten before the
        // session goes.
        m_People.clear();
        m_GroupIds.clear();
        // From here on the order is the reverse of init(): the handler goes before what it points
        // to, and the session goes last.
        m_Handler.reset();
        m_ActiveComms.reset();
        m_Contacts.reset();
        m_Factory.reset();
        m_MenuActions.reset();
        m_Session.reset();
    }

    void setActionCheckedMakesItCheckable()
    {
        QAction* onTop = m_MenuActions->getAction(MenuActionId::ActionAlwaysOnTop);
        QVERIFY(onTop);
        m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, true);
        // An action that is not checkable does not read as checked, so the handler has to change
        // both properties.
        QVERIFY(onTop->isCheckable());
        QVERIFY(onTop->isChecked());
        m_Handler->setActionChecked(MenuActionId::ActionAlwaysOnTop, false);
        QVERIFY(!onTop->isChecked());
    }

    // The contact menu offers the selection's actions, then the edit actions; a chosen
    // communication action comes back through commActionTriggered.
    void contactMenuOffersTheSelectionsActions()
    {
        Zelq::Contacts::IContact* peer = session()->contactsManager()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        m_Contacts->addSource(peer);
        QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
        QMenu* opened = nullptr;
        // Starts away from the null point, so the comparison below cannot pass on a value that was
        // never set.
        QPoint openedAt(-1, -1);
        bool deleteOnClose = false;
        // The lambda refers to locals of this test. The connection ends with the handler, which
        // cleanup() destroys before another test can open a menu.
        connect(m_Handler.get(), &MenuHandler::openMenu, this,
                [&](QMenu* menu, QPoint pos, bool del, Utils::Menu::MenuModel*) {
                    QCOMPARE(about.count(), 1);
                    opened = menu;
                    openedAt = pos;
                    deleteOnClose = del;
                });
        m_Handler->showPopupMenu();
        QVERIFY(opened);
        // Nobody shows the menu here, so closing it cannot delete it and the test has to.
        std::unique_ptr<QMenu> owned(opened);
        QCOMPARE(openedAt, QPoint());
        QVERIFY(deleteOnClose);

        const QList<QAction*> actions = opened->actions();
        QVERIFY(actions.size() >= 6);
        // Editing a text belongs to the search field's menu, not to a contact's.
        for (const QString& editing : {QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                                       QStringLiteral("Select All")})
            QVERIFY2(!describe(opened).contains(editing), qPrintable(editing));
        // Her group entries are in it.
        QVERIFY(describe(opened).filter(QStringLiteral("Add to Group")).size() == 1);
        // The filter matches part of a text, so the entry counts whatever groups it lists and
        // whether it is enabled or not.
        QVERIFY(describe(opened).filter(QStringLiteral("Remove from Group")).size() == 1);
        QAction* chat = nullptr;
        // Takes the first action whose text contains "Chat"; later matches are ignored.
        for (QAction* action : actions)
            if (action->text().contains(QStringLiteral("Chat"), Qt::CaseInsensitive) && !chat)
                chat = action;
        QVERIFY2(chat, "no chat action in the contact menu");
        QSignalSpy comm(m_Handler.get(), &MenuHandler::commActionTriggered);
        chat->trigger();
        QCOMPARE(comm.count(), 1);
    }

    // What the group step inserts, by selection, list state and menu type.
    void groupMembershipEntries_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<int>("menuType");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("withGroups");
        QTest::addColumn<QStringList>("expected");

        // With nothing to remove from, the sub-menu stays in place, empty and disabled.
        const QString noRemove = QStringLiteral("(off)Remove from Group:");
        // Ann is in Alpha and Beta, so only Gamma is left to add and those two can be removed.
        const QStringList ann{QStringLiteral("Add to Group:Gamma"), QStringLiteral("Remove from Group:Alpha,Beta")};
        // Removing is offered for groups that all the selected share, adding for the rest. Ann has
        // Alpha and Beta, Bob has Alpha: Alpha is shared, which leaves Beta and Gamma to add.
        const QStringList annBob{QStringLiteral("Add to Group:Beta,Gamma"), QStringLiteral("Remove from Group:Alpha"),
                                 QStringLiteral("-"), QStringLiteral("Delete Contacts")};
        const QStringList sel1{QStringLiteral("ann")};
        const QStringList sel2{QStringLiteral("ann"), QStringLiteral("bob")};
        for (int type : {2, 8, 64})
            QTest::addRow("one, shared, type %d", type) << sel1 << type << false << true << ann;
        QTest::newRow("one in none") << QStringList{QStringLiteral("cat")} << 2 << false << true
                                     << QStringList{QStringLiteral("Add to Group:Alpha,Beta,Gamma"), noRemove};
        QTest::newRow("one, read-only")
            << sel1 << 2 << true << true
            << QStringList{QStringLiteral("(off)Add to Group:"), noRemove};
        QTest::newRow("one, no groups") << sel1 << 2 << false << false
                                        << QStringList{QStringLiteral("(off)Add to Group:"), noRemove};
        // A single contact outside the list gets no group entries at all, not even disabled ones.
        QTest::newRow("one not stored") << QStringList{QStringLiteral("dir")} << 2 << false << true << QStringList();

        for (int type : {2, 8, 64})
            QTest::addRow("two, partial, type %d", type) << sel2 << type << false << true << annBob;
        // The first three items keep the separator and leave out Delete Contacts, which is not
        // offered on this menu type.
        QTest::newRow("two, partial, history") << sel2 << 4 << false << true << QStringList(annBob.mid(0, 3));
        // Bob is in Alpha and Cat in none, so no group is shared: all three can be added to and
        // none removed from.
        QTest::newRow("two sharing none")
            << QStringList{QStringLiteral("bob"), QStringLiteral("cat")} << 2 << false << true
            << QStringList{QStringLiteral("Add to Group:Alpha,Beta,Gamma"), noRemove, QStringLiteral("-"),
                           QStringLiteral("Delete Contacts")};
        // One person outside the list is enough to drop the entries for the whole selection.
        QTest::newRow("two, one not stored")
            << QStringList{QStringLiteral("ann"), QStringLiteral("dir")} << 2 << false << true << QStringList();
        // Unlike the single contact without groups, which keeps two disabled sub-menus, several
        // contacts get nothing here.
        QTest::newRow("two, no groups") << sel2 << 2 << false << false << QStringList();
        // The group sub-menus disappear, while deletion stays visible but disabled.
        QTest::newRow("two, read-only") << sel2 << 2 << true << true
                                        << QStringList{QStringLiteral("-"), QStringLiteral("(off)Delete Contacts")};
    }
    void groupMembershipEntries()
    {
        QFETCH(QStringList, selection);
        QFETCH(int, menuType);
        QFETCH(bool, readOnly);
        QFETCH(bool, withGroups);
        QFETCH(QStringList, expected);
        setUpGroupFixture(withGroups);
        // The checks inside the fixture return only from the fixture, so its failure is picked up
        // here, before missing contacts are used.
        if (QTest::currentTestFailed())
            return;
        // Ann is also a favourite: the built-in groups must still stay out.
        contacts()->addFavorite(m_People.value(QStringLiteral("ann"))->getId());
        // Set last, because making the groups and the favourite are themselves changes to the
        // list.
        contacts()->setReadOnly(readOnly);

        QAction* marker = nullptr;
        std::unique_ptr<QMenu> menu = groupEntriesFor(selection, menuType, &marker);
        QCOMPARE(describe(menu.get(), marker), expected);
        // The marker being last shows that everything went in before it and nothing was appended
        // behind it.
        QCOMPARE(menu->actions().last(), marker);
    }

    // One contact: the factory carries out the entry for the contact ids it carries.
    void oneContactsGroupEntriesChangeHerGroups()
    {
        setUpGroupFixture();
        Zelq::Contacts::IContact* ann = m_People.value(QStringLiteral("ann"));
        std::unique_ptr<QMenu> menu = groupEntriesFor({QStringLiteral("ann")}, 2);
        QAction* gamma = subMenuEntry(menu.get(), QStringLiteral("Add to Group"), QStringLiteral("Gamma"));
        QVERIFY(gamma);
        // The entry carries the group in its data and the people in a property; both are needed to
        // carry it out.
        QCOMPARE(gamma->data().toInt(), m_GroupIds.value(QStringLiteral("Gamma")));
        QCOMPARE(gamma->property("CONTACT_ID").value<QList<int>>(), QList<int>{ann->getId()});
        gamma->trigger();
        QVERIFY(ann->getGroupIds().contains(m_GroupIds.value(QStringLiteral("Gamma"))));
        // Exactly one request, so the entry is not wired to two receivers.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("contact.addToGroup")).size(), 1);

        // Taken from the same menu, which was built before Gamma was added. Its entries still work
        // after the change.
        QAction* alpha = subMenuEntry(menu.get(), QStringLiteral("Remove from Group"), QStringLiteral("Alpha"));
        QVERIFY(alpha);
        alpha->trigger();
        QVERIFY(!ann->getGroupIds().contains(m_GroupIds.value(QStringLiteral("Alpha"))));
    }

    // Several contacts: the entries leave as signals with the group id for the main window.
    void severalContactsGroupEntriesEmitTheGroup()
    {
        setUpGroupFixture();
        std::unique_ptr<QMenu> menu = groupEntriesFor({QStringLiteral("ann"), QStringLiteral("bob")}, 2);
        // Only these spies listen, so the memberships stay untouched while the test counts the
        // signals.
        QSignalSpy added(m_Handler.get(), &MenuHandler::addContactsToGroup);
        QSignalSpy removed(m_Handler.get(), &MenuHandler::removeContactsFromGroup);
        QSignalSpy deleted(m_Handler.get(), &MenuHandler::removeContactsTriggered);

        QAction* beta = subMenuEntry(menu.get(), QStringLiteral("Add to Group"), QStringLiteral("Beta"));
        QVERIFY(beta);
        beta->trigger();
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().first().toInt(), m_GroupIds.value(QStringLiteral("Beta")));
        QAction* alpha = subMenuEntry(menu.get(), QStringLiteral("Remove from Group"), QStringLiteral("Alpha"));
        QVERIFY(alpha);
        alpha->trigger();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().toInt(), m_GroupIds.value(QStringLiteral("Alpha")));
        // Still 1 after the removal, so the two kinds of entry do not set off each other's signal.
        QCOMPARE(added.count(), 1);

        QAction* deleteContacts = nullptr;
        for (QAction* action : menu->actions())
            if (plain(action->text()) == QStringLiteral("Delete Contacts"))
                deleteContacts = action;
        QVERIFY(deleteContacts);
        deleteContacts->trigger();
        QCOMPARE(deleted.count(), 1);
        // The handler changes no membership itself.
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contact.addToGroup")).isEmpty());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contact.removeFromGroup")).isEmpty());
    }

    // A slot reached without a group in its sender's data does nothing and says why.
    void groupSlotsWithoutDataEmitNothing()
    {
        QSignalSpy added(m_Handler.get(), &MenuHandler::addContactsToGroup);
        QSignalSpy removed(m_Handler.get(), &MenuHandler::removeContactsFromGroup);
        QAction noData(QStringLiteral("no data"));
        connect(&noData, &QAction::triggered, m_Handler.get(), &MenuHandler::addContactsToGroupTriggered);
        connect(&noData, &QAction::triggered, m_Handler.get(), &MenuHandler::removeContactsFromGroupTriggered);
        TestSupport::LogCapture log;
        noData.trigger();
        // Called directly, the slot has no sender at all, which has to be refused just like a
        // sender without data.
        m_Handler->addContactsToGroupTriggered();
        QCOMPARE(added.count(), 0);
        QCOMPARE(removed.count(), 0);
        const QStringList warnings = log.texts(4).filter(QStringLiteral("data.isValid() failed"));
        // One trigger reaches both slots and gives two warnings; the direct call gives the third.
        QCOMPARE(warnings.size(), 3);
    }

    // The menu bar's form: the same entries from any caller's manager and factory; without a
    // factory the entries stay and the missing receiver is logged.
    void staticGroupFillerServesOtherCallers()
    {
        setUpGroupFixture();
        QList<Zelq::Contacts::IContact*> both{m_People.value(QStringLiteral("ann")),
                                              m_People.value(QStringLiteral("bob"))};
        QMenu menu;
        QMenu* add = menu.addMenu(QStringLiteral("Add to Group"));
        QMenu* remove = menu.addMenu(QStringLiteral("Remove from Group"));
        TestSupport::LogCapture log;
        MenuHandler::populateAddRemoveGroupMenus(session()->contactsManager(), nullptr, both, add, remove);
        QCOMPARE(describe(&menu), (QStringList{QStringLiteral("Add to Group:Beta,Gamma"),
                                               QStringLiteral("Remove from Group:Alpha")}));
        // The ids follow the order of the selection, and each entry carries all of them.
        const QList<int> ids{both.at(0)->getId(), both.at(1)->getId()};
        for (QAction* entry : add->actions() + remove->actions())
            QCOMPARE(entry->property("CONTACT_ID").value<QList<int>>(), ids);
        // One line per entry made without a receiver: Beta and Gamma to add, Alpha to remove.
        QCOMPARE(log.texts(4).filter(QStringLiteral("(providersFactory)")).size(), 3);

        // Carried out by the factory for both contacts.
        QMenu menu2;
        QMenu* add2 = menu2.addMenu(QStringLiteral("Add to Group"));
        QMenu* remove2 = menu2.addMenu(QStringLiteral("Remove from Group"));
        MenuHandler::populateAddRemoveGroupMenus(session()->contactsManager(), m_Factory.get(), both, add2, remove2);
        // The sub-menu holds Beta and Gamma, so the last entry is Gamma, a group that neither of
        // the two is in yet.
        add2->actions().last()->trigger();
        for (Zelq::Contacts::IContact* contact : both)
            QVERIFY(contact->getGroupIds().contains(m_GroupIds.value(QStringLiteral("Gamma"))));
    }

    // Every menu offers the same core actions in this order; a cross-launched meeting has no
    // room to invite to.
    void acceptedActionsInOrder_data()
    {
        QTest::addColumn<bool>("crossLaunch");
        QTest::addColumn<QList<int>>("expected");
        // The order is part of the check. The two lists have 14 and 11 ids, and with the 9 between
        // them an ordinary session has 26, the number everyMenuFollowsTheSequence() expects.
        const QList<int> head{4, 3, 5, 18, 19, 20, 31, 32, 8, 33, 34, 13, 14, 23};
        const QList<int> tail{6, 10, 15, 12, 16, 17, 21, 22, 24, 1, 2};
        QTest::newRow("ordinary session") << false << (head + QList<int>{9} + tail);
        QTest::newRow("cross-launched meeting") << true << (head + tail);
    }
    void acceptedActionsInOrder()
    {
        QFETCH(bool, crossLaunch);
        QFETCH(QList<int>, expected);
        // An empty result means that the conversation was not created, and the row would then test
        // an ordinary session.
        if (crossLaunch)
            QVERIFY(!TestSupport::simConversations().createConversation(QStringLiteral("meeting@kestrov.invalid"),
                                                                   {{"kind", "crossLaunch"}})
                         .isEmpty());
        OpenedMenu opened(m_Handler.get());
        m_Handler->showPopupMenu();
        QVERIFY(opened.ok);
        QList<int> accepted;
        for (Zelq::Actions::Action::Id id : handlersProvider()->getAcceptedActions())
            accepted << int(id);
        QCOMPARE(accepted, expected);
    }

    // A contact in a call is not offered another call from her own row, but her history
    // entries keep their call actions.
    void callsOfAContactInACall_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("offered");
        QTest::newRow("contact row") << false << false;
        QTest::newRow("history entry") << true << true;
    }
    void callsOfAContactInACall()
    {
        QFETCH(bool, history);
        QFETCH(bool, offered);
        Zelq::Contacts::IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        // A connected audio call with her.
        QVERIFY(TestSupport::simulatedConversation(session(), kPeer, {{"contact", kPeer}, {"call", 0}}, 3));
        // Filled in by hand and added as a source only in the history row. It lives on the stack
        // of this test.
        Zelq::Models::TimelineEntryCall entry;
        entry.setType(Zelq::Models::TimelineEntry::Call);
        entry.setId(QStringLiteral("call-with-ines"));
        entry.setContact(peer);
        if (history)
            m_Contacts->addSource(&entry);
        else
            m_Contacts->addSource(peer);
        OpenedMenu opened(m_Handler.get());
        m_Handler->showPopupMenu(history, false);
        QVERIFY(opened.ok);
        const QStringList shown = describe(opened.menu.get());
        // Chat is expected in both rows, so a missing Audio Call cannot be explained by an empty
        // menu.
        QVERIFY2(shown.contains(QStringLiteral("Chat")), qPrintable(shown.join(',')));
        QVERIFY2(shown.contains(QStringLiteral("Audio Call")) == offered, qPrintable(shown.join(',')));
        // The entry ends with this function, but the composite stays until cleanup(), so the
        // source is taken out before that. The cast gives both branches one type.
        m_Contacts->removeSource(history ? static_cast<QObject*>(&entry) : peer);
    }

    // Each menu closes the one still open first, points the provider at its source and is
    // handed over last, once, at the cursor, to be deleted when it closes.
    void everyMenuFollowsTheSequence_data()
    {
        QTest::addColumn<QString>("menu");
        for (const char* menu : {"contact", "history", "conversation", "search field", "contacts button",
                                 "favorites heading", "busy lamp"})
            QTest::newRow(menu) << QString::fromLatin1(menu);
    }
    void everyMenuFollowsTheSequence()
    {
        QFETCH(QString, menu);
        Zelq::Contacts::IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        m_Contacts->addSource(peer);
        Zelq::Contacts::IGroup* favorites = contacts()->getGroup(Zelq::Contacts::IGroup::KFavoritesId).Ptr();
        QVERIFY(favorites);
        // A bare QObject is enough to pass as the conversation's entry; the provider's source is
        // still expected to be the contacts.
        QObject conversationEntry;
        // The source that each menu has to leave on the provider. The contacts button belongs to
        // no selection, so its source has to be null.
        const QMap<QString, QObject*> sources{{"contact", m_Contacts.get()},      {"history", m_Contacts.get()},
                                              {"conversation", m_Contacts.get()}, {"search field", m_Contacts.get()},
                                              {"contacts button", nullptr},       {"favorites heading", favorites},
                                              {"busy lamp", peer}};
        OpenedMenu opened(m_Handler.get());
        if (menu == "contact")
            m_Handler->showPopupMenu();
        else if (menu == "history")
            m_Handler->showPopupMenu(true, true);
        else if (menu == "conversation")
            m_Handler->showPopupMenu(false, false, false, &conversationEntry);
        else if (menu == "search field")
            m_Handler->openSearchFieldMenu();
        else if (menu == "contacts button")
            m_Handler->showContactsMenu();
        else if (menu == "favorites heading")
            m_Handler->popupGroupMenu(QVariant::fromValue<QObject*>(favorites));
        else
            m_Handler->showBlfContactMenu(peer);
        // Checked apart from `ok`, which alone would not name the number of menus that were
        // opened.
        QCOMPARE(opened.opened, 1);
        QVERIFY(opened.ok);
        QVERIFY(opened.menu);
        QCOMPARE(handlersProvider()->getActionSource(), sources.value(menu));
        // The ordinary session's full list, 14 + 1 + 11 ids, whichever menu was opened.
        QCOMPARE(handlersProvider()->getAcceptedActions().size(), 26);
        if (menu == "contacts button") {
            // Built afresh by the same provider of actions, so the comparison follows its texts
            // and needs no list of its own.
            std::unique_ptr<QMenu> sortMenu(m_MenuActions->getSortContactsMenuItems(nullptr, nullptr));
            // Without this check two empty menus would count as equal.
            QVERIFY(!describe(sortMenu.get()).isEmpty());
            QCOMPARE(describe(opened.menu.get()), describe(sortMenu.get()));
        }
        // Group entries belong to menus of several contacts or of one, not to a history entry.
        const bool groupEntries = menu == "contact" || menu == "conversation";
        // Counts the sub-menu's title, so the expected number is one however many groups it lists.
        QCOMPARE(describe(opened.menu.get()).filter(QStringLiteral("Add to Group")).size(), groupEntries ? 1 : 0);
    }

    // Only Favorites among the built-in groups has a menu; a user group's commands need a
    // list that may change.
    void groupHeadingMenus_data()
    {
        QTest::addColumn<int>("groupId");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("withCommands");
        QTest::newRow("my contacts") << int(Zelq::Contacts::IGroup::KMyContactsId) << false << false << false;
        QTest::newRow("favorites") << int(Zelq::Contacts::IGroup::KFavoritesId) << false << true << false;
        // -1 means the fixture's Alpha group, whose id is known only once the fixture has made it.
        QTest::newRow("user group") << -1 << false << true << true;
        QTest::newRow("user group, read-only list") << -1 << true << true << false;
    }
    void groupHeadingMenus()
    {
        QFETCH(int, groupId);
        QFETCH(bool, readOnly);
        QFETCH(bool, opens);
        QFETCH(bool, withCommands);
        setUpGroupFixture();
        if (groupId < 0)
            groupId = m_GroupIds.value(QStringLiteral("Alpha"));
        // Only after the fixture, which has to add and remove groups itself.
        contacts()->setReadOnly(readOnly);
        Zelq::Contacts::IGroup* group = contacts()->getGroup(groupId).Ptr();
        QVERIFY(group);
        OpenedMenu opened(m_Handler.get());
        m_Handler->popupGroupMenu(QVariant::fromValue(group));
        QCOMPARE(opened.opened, opens ? 1 : 0);
        // A refused menu must not be announced either, as listeners would prepare for one that
        // never comes.
        QCOMPARE(opened.about.count(), opens ? 1 : 0);
        if (!opens)
            return;
        QCOMPARE(handlersProvider()->getActionSource(), group);
        // The text has to match whole, so a disabled command, which describe() prefixes with
        // "(off)", would not count as offered.
        QCOMPARE(describe(opened.menu.get()).contains(QStringLiteral("Edit ") + group->getName()), withCommands);
    }

    // Contacts and a conversation selected together open the mixed menu, which goes when
    // the conversation ends; the mixed selection goes with the menu. A history entry's
    // menu never mixes.
    void mixedSelectionLivesWithItsMenu()
    {
        Zelq::Contacts::IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        const QString jid = TestSupport::simConversations().createConversation(QStringLiteral("mixed@kestrov.invalid"));
        QVERIFY(!jid.isEmpty());
        const QList<Zelq::Controllers::CommunicationSession*> conversations =
            session()->commsSessionController()->getSessions();
        // Exactly one conversation, so first() below is certain to be the one just created.
        QCOMPARE(conversations.size(), 1);
        m_Contacts->addSource(peer);
        m_ActiveComms->addSource(conversations.first());

        {
            // Kept in a block of its own: two living OpenedMenu objects would both take ownership
            // of the next menu and delete it twice.
            OpenedMenu history(m_Handler.get());
            m_Handler->showPopupMenu(true);
            QVERIFY(history.ok);
            QCOMPARE(handlersProvider()->getActionSource(), m_Contacts.get());
        }

        OpenedMenu opened(m_Handler.get());
        m_Handler->showPopupMenu();
        QVERIFY(opened.ok);
        // A guarded pointer, because the test follows the object past its deletion.
        QPointer<Zelq::Actions::MixedSourceComposite> mixed =
            qobject_cast<Zelq::Actions::MixedSourceComposite*>(handlersProvider()->getActionSource());
        QVERIFY(mixed);
        // Contacts come first, then conversations.
        QCOMPARE(mixed->getSources(), (QList<QObject*>{peer, conversations.first()}));
        QCOMPARE(describe(opened.menu.get()).filter(QStringLiteral("Add to Group")).size(), 0);

        // The test has to show the menu itself, since nothing handles openMenu here but
        // OpenedMenu. Only a visible menu can be seen to close.
        opened.menu->popup(QPoint(10, 10));
        QTRY_VERIFY(opened.menu->isVisible());
        TestSupport::simConversations().endConversation(jid);
        QTRY_VERIFY(!opened.menu->isVisible());
        // Closing is not deleting: `opened` still owns the menu, and the mixed selection has to
        // last as long as the menu does.
        QVERIFY(mixed);
        opened.menu.reset();
        // Waits, so the selection may also be deleted on a later turn of the event loop.
        QTRY_VERIFY(mixed.isNull());
    }

    // The handler's connections are made once however many menus open; the busy-lamp
    // window hears of chosen actions only once one of its menus was shown.
    void triggeredActionsAreReportedOnce()
    {
        Zelq::Contacts::IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        QVERIFY(peer);
        m_Contacts->addSource(peer);
        int comms = 0;
        int blf = 0;
        connect(m_Handler.get(), &MenuHandler::commActionTriggered, this, [&] { ++comms; });
        connect(m_Handler.get(), &MenuHandler::menuActionTriggered, this, [&] { ++blf; });
        // Three menus before one trigger: a connection made again for each menu would report that
        // trigger three times.
        for (int i = 0; i < 3; ++i) {
            OpenedMenu opened(m_Handler.get());
            m_Handler->showPopupMenu();
        }
        // The action belongs to the provider and not to a menu, so it can still be triggered after
        // the menus above are deleted.
        Zelq::Actions::Action* chat = handlersProvider()->getActionById(Zelq::Actions::Action::Id(3));
        QVERIFY(chat);
        chat->trigger();
        QCOMPARE(comms, 1);
        QCOMPARE(blf, 0);

        // Two busy-lamp menus, for the same reason: a repeated connection would make the count
        // below 2.
        for (int i = 0; i < 2; ++i) {
            OpenedMenu opened(m_Handler.get());
            m_Handler->showBlfContactMenu(peer);
        }
        {
            // An ordinary menu is opened last, which shows that the busy-lamp report, once
            // connected, stays on.
            OpenedMenu opened(m_Handler.get());
            m_Handler->showPopupMenu();
        }
        handlersProvider()->getActionById(Zelq::Actions::Action::Id(3))->trigger();
        // One from the first trigger and one from this one.
        QCOMPARE(comms, 2);
        QCOMPARE(blf, 1);
    }

    // The search field's menu ends with a separator and the text-field actions, which act on
    // the field that has the focus.
    void searchFieldMenuOffersTheFieldsActions()
    {
        FakeField field;
        Utils::TextFieldActionsHandler* fields = m_Handler->getTextFieldActionsHandler();
        // The field has to be registered before the menu opens, as the actions at its end are
        // meant for this object.
        fields->setEnabled(true, &field);
        fields->setSelectedText(QStringLiteral("abc"));
        QSignalSpy about(m_Handler.get(), &MenuHandler::aboutToOpenMenu);
        QMenu* opened = nullptr;
        QPoint openedAt(-1, -1);
        bool deleteOnClose = false;
        connect(m_Handler.get(), &MenuHandler::openMenu, this,
                [&](QMenu* menu, QPoint pos, bool del, Utils::Menu::MenuModel* model) {
                    QCOMPARE(about.count(), 1);
                    // A failed check leaves only the lambda. `opened` then stays null and stops
                    // the test further down.
                    QVERIFY(!model);
                    opened = menu;
                    openedAt = pos;
                    deleteOnClose = del;
                });
        m_Handler->openSearchFieldMenu();
        QVERIFY(opened);
        std::unique_ptr<QMenu> owned(opened);
        QCOMPARE(openedAt, QPoint());
        QVERIFY(deleteOnClose);

        const QStringList texts = describe(opened);
        // The selection's communication actions, a separator, then the field's own actions;
        // Paste stands between them only with a text on the clipboard.
        const int cut = texts.indexOf(QStringLiteral("Cut"));
        // More than zero covers both a missing Cut, which gives -1, and a Cut in first place,
        // where the next line would read position -1.
        QVERIFY2(cut > 0, qPrintable(texts.join(',')));
        QCOMPARE(texts.at(cut - 1), QStringLiteral("-"));
        QCOMPARE(texts.at(cut + 1), QStringLiteral("Copy"));
        // Looked at from the end, because the number of communication actions in front varies with
        // the selection.
        QCOMPARE(QStringList(texts.mid(texts.size() - 2)), (QStringList{QStringLiteral("-"), QStringLiteral("Select All")}));
        // Cut at n puts Copy at n + 1, so a Paste can only stand at n + 2.
        QVERIFY(texts.indexOf(QStringLiteral("Paste")) < 0 || texts.indexOf(QStringLiteral("Paste")) == cut + 2);
        QAction* selectAll = opened->actions().last();
        selectAll->trigger();
        QCOMPARE(field.selectAllCalls, 1);
        // The field is a local of this test and the handler outlives it, so the field is withdrawn
        // first.
        fields->setEnabled(false, &field);
    }

    // The session's contacts manager, held guarded: null once the session is gone, and null
    // for a handler made without a session.
    void contactsManagerIsTheSessions()
    {
        QPointer<Zelq::Contacts::Contacts> contacts = session()->contactsManager().Ptr();
        QVERIFY(contacts);
        // A handler of the test's own, made with nothing but the session. It survives cleanup()
        // and can be asked again once the session is gone.
        MenuHandler handler(session(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(handler.getContactsManager().Ptr(), contacts.data());
        QCOMPARE(m_Handler->getContactsManager().Ptr(), contacts.data());

        // Ends the session in the middle of the test. From here on m_Handler is null and only the
        // local handler may be used.
        cleanup();
        QVERIFY(contacts.isNull());
        QVERIFY(handler.getContactsManager().isNull());

        MenuHandler sessionless(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        QVERIFY(sessionless.getContactsManager().isNull());
    }

    // A signed-in window's menu bar takes the application's actions from the menu handler.
    void menuBarTakesTheHandlersActions()
    {
        Utils::MenuBarHandler bar(Utils::MenuBarLayout(Utils::MenuBar::WindowContext::ELoginWindow),
                                  m_Handler.get(), nullptr);
        // The items have to exist before getMenuItem() can return one.
        bar.createActions();
        Utils::Menu::MenuItem* quitItem = bar.getMenuItem(Utils::MenuBar::ActionId::EQuit);
        QVERIFY(quitItem);
        QAction* quit = m_MenuActions->getAction(MenuActionId::ActionQuit);
        QVERIFY(quit);
        // Only the trigger is of interest here, not quitting.
        quit->disconnect();
        // Created after the disconnect, which removes every receiver of the action and would have
        // cut off the spy as well.
        QSignalSpy triggered(quit, &QAction::triggered);
        quitItem->trigger();
        // Quitting starts on a later turn, never inside the menu's own signal.
        QCOMPARE(triggered.count(), 0);
        QTRY_COMPARE(triggered.count(), 1);
    }
};

// The menus are QMenu widgets and need a QApplication, which this macro creates when the test is
// built with Qt Widgets.
QTEST_MAIN(TestMenuHandler)
#include "tst_menu_handler.moc"
