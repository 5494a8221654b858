// The contact sections of the menu bar: a source's core actions on the section's entries,
// their sub-menus of numbers, and the heading that names the main window's selection.
#include "Providers/factory.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/selection_actions_handler.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/menu_handler.h"
#include "Dialogs/message_window.h"

#include <log_capture.h>
#include <menu_section.h>
#include <sandboxed_sim.h>
#include <sim_contact_guard.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryChat.h>

#include <QAbstractItemModelTester>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::requestsNamed;
using TestSupport::Section;
using TestSupport::simService;
using Utils::ContactActionsHandler;
using Utils::MenuBarLayout;
using Utils::Menu::MenuItem;
using Zelq::Actions::Action;
using Zelq::Contacts::IContact;
using Zelq::Models::TimelineEntry;
namespace MenuBar = Utils::MenuBar;

namespace {

// The seed's contacts (platform/zelq/tests/seeds/desktop.json).
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
// The contextOfASource rows expect an entry with this address to be a personal room (kind 1) and
// one with the address below to be an ad-hoc room (kind 2).
const QString kMyRoom = QStringLiteral("myroom-ines@conference.kestrov.invalid");
const QString kAdHocRoom = QStringLiteral("adhoc-4711@conference.kestrov.invalid");
// A number nobody of the list has.
const QString kStrangerNumber = QStringLiteral("+15550100");

// A sub-menu's row texts.
QStringList rowTexts(MenuItem* item)
{
    // A null item or one without a sub-menu gives an empty list, so a comparison fails with a
    // readable mismatch instead of crashing the test.
    QStringList texts;
    if (item && item->getMenuModel())
        for (MenuItem* row : item->getMenuModel()->getItems())
            texts << row->getText();
    return texts;
}

// False for a missing entry too, and for one that is visible but disabled. A check that an entry
// is hidden therefore has to test the item and isVisible() separately, as passVotes() does.
bool shown(MenuItem* item) { return item && item->isVisible() && item->isEnabled(); }

} // namespace

// Most tests follow one pattern: a Providers::Factory, a Section whose store holds the entries of
// a layout, and a handler created on that store, which sets the entries for its source. The tests
// then change the source, the contact list or the window and read the entries back, or trigger one
// and look at the requests the simulated service recorded. Factory and selection objects are local
// to each test, and the factory is declared before the Section that is given its address, so it
// outlives it.
class TestMenuContactSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    // Made anew for each test by init(), while m_Client lives for the whole run.
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts() const { return session()->contactsManager(); }
    // The plain pointer holds no reference of its own, so it is good only as long as something
    // else, such as the contact list, keeps the contact.
    IContact* contact(const QString& jid) const { return contacts()->getContactByJid(jid).Ptr(); }

    // A history entry with that address, its party when the list knows it.
    TimelineEntry* entry(int type, const QString& address, QObject* parent, IContact* party = nullptr)
    {
        // The entry belongs to parent, which in the tests is a local QObject, so it is gone when
        // that object leaves scope. The party is optional: a room entry without one still counts
        // as a room but stands for no contact.
        auto* made = new TimelineEntry(parent);
        made->setType(type);
        made->setAddress(address);
        made->setContact(party);
        return made;
    }

    // The sources a row names: jids of the list, "number" (a typed number), "myroom" and
    // "adhoc" (room history entries, the room entry with Ines as its party), "chat" (a chat
    // entry with Ines and Hugo).
    QObject* source(const QString& name, QObject* parent)
    {
        // The four special names are tested first; whatever is left is looked up as a jid. Room
        // and chat names make a new entry on every call, owned by parent, whereas contacts come
        // from the contact manager and ignore parent.
        if (name == QLatin1String("number"))
            return contacts()->resolveAddress(kStrangerNumber).Ptr();
        if (name == QLatin1String("myroom"))
            return entry(TimelineEntry::Chat, kMyRoom, parent, contact(kInes));
        if (name == QLatin1String("adhoc"))
            return entry(TimelineEntry::Chat, kAdHocRoom, parent);
        if (name == QLatin1String("chat")) {
            auto* chat = new Zelq::Models::TimelineEntryChat(parent);
            chat->setContacts({contact(kInes), contact(kHugo)});
            return chat;
        }
        return contact(name);
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        // Set after signing in and before reopen(), so the session the tests work with is opened
        // with the value in place. Several tests count on the AudioCall entry being shown.
        TestSupport::simSession().setConfigValue(Zelq::Configuration::KAudioCallsEnabled, true);
        m_SignedIn->reopen();
    }
    void cleanup() { m_SignedIn.reset(); }

    // What each kind of source stands for: its contacts and whether it is a room.
    void contextOfASource_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("withParty");
        // The number of contacts expected, followed by the kind: 0 for anything that is no room, 1
        // for a personal room, 2 for an ad-hoc room and 3 for a chat with several contacts.
        QTest::addColumn<int>("contacts");
        QTest::addColumn<int>("expectedKind");
        QTest::newRow("contact") << "contact" << 0 << QString() << false << 1 << 0;
        QTest::newRow("unknown object") << "object" << 0 << QString() << false << 0 << 0;
        // The same four rows for three entry types, twelve in all: the outcome depends on the
        // address and the party, not on the type. A personal room keeps kind 1 without a party,
        // but its contact count drops from 1 to 0.
        for (int type : {0, 1, 2}) {
            QTest::addRow("type %d, plain address", type) << "entry" << type << kInes << true << 1 << 0;
            QTest::addRow("type %d, personal room", type) << "entry" << type << kMyRoom << true << 1 << 1;
            QTest::addRow("type %d, personal room, no party", type) << "entry" << type << kMyRoom << false << 0 << 1;
            QTest::addRow("type %d, ad-hoc room", type) << "entry" << type << kAdHocRoom << false << 0 << 2;
        }
        // A multi-contact chat counts its parties whatever its address.
        QTest::newRow("type 9, personal room") << "chat" << 9 << kMyRoom << true << 2 << 3;
        // The chat branch of the test reads neither the type nor the withParty column, since it
        // builds a TimelineEntryChat directly; both only complete the row.
        QTest::newRow("type 9, plain") << "chat" << 9 << kInes << true << 2 << 3;
    }
    void contextOfASource()
    {
        QFETCH(QString, kind);
        QFETCH(int, type);
        QFETCH(QString, address);
        QFETCH(bool, withParty);
        // This local hides the contacts() method, which is why the chat branch below has to write
        // this->contacts().
        QFETCH(int, contacts);
        QFETCH(int, expectedKind);
        // Parent of the entries made below, and itself the source in the "unknown object" row,
        // where no contacts and kind 0 are expected.
        QObject owner;
        QObject* source = nullptr;
        QList<IContact*> expected;
        if (kind == QLatin1String("contact")) {
            source = contact(kHugo);
            expected << contact(kHugo);
        } else if (kind == QLatin1String("object")) {
            source = &owner;
        } else if (kind == QLatin1String("chat")) {
            auto* chat = new Zelq::Models::TimelineEntryChat(&owner);
            chat->setAddress(address);
            // A party that names nobody is left out.
            IContact* nobody = this->contacts()->createContact().Ptr();
            chat->setContacts({contact(kInes), nobody, contact(kHugo)});
            // Two of the three parties are expected, in the order they were set: the blank one
            // between them must vanish without leaving a null in the list.
            expected << contact(kInes) << contact(kHugo);
            source = chat;
        } else {
            source = entry(type, address, &owner, withParty ? contact(kInes) : nullptr);
            if (withParty)
                expected << contact(kInes);
        }
        // getContext() is static, so the classification is tested without a store, layout or
        // handler.
        const ContactActionsHandler::SourceContext context = ContactActionsHandler::getContext(source);
        QCOMPARE(context.contacts.size(), contacts);
        // Compares order as well as content, which the size check above cannot do.
        QCOMPARE(context.contacts, expected);
        QCOMPARE(context.kind, expectedKind);
    }

    // Which entries a pass shows for the selected sources, per layout.
    void passVotes_data()
    {
        // Holds a layout context number, except in the last row, where it is a menu id. The number
        // at the start of a row's name tells the rows of different layouts apart.
        QTest::addColumn<int>("context");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QList<int>>("shownIds");
        QTest::addColumn<QList<int>>("hiddenIds");
        // The ids come from several enums; as plain ints they fit into one QList<int> beside the
        // core action ids.
        const int add = MenuBar::ActionId::EAddContact;
        const int remove = MenuBar::ActionId::EDeleteContacts;
        const int addGroup = MenuBar::MenuId::EAddToGroup;
        const int removeGroup = MenuBar::MenuId::ERemoveFromGroup;
        const int selected = MenuBar::Context::ESelectedContactsActions;
        QTest::newRow("49: one stored") << selected << QStringList{kInes}
                                        << QList<int>{Action::Chat, Action::AudioCall, addGroup, removeGroup}
                                        << QList<int>{add, remove};
        // EDeleteContacts appears in this layout only when the selection holds more than one
        // stored contact: the row above, with Ines alone, hides it, and here, with Ines and Hugo,
        // it is shown.
        QTest::newRow("49: two stored") << selected << QStringList{kInes, kHugo}
                                        << QList<int>{Action::AudioCall, remove, addGroup}
                                        << QList<int>{add};
        QTest::newRow("49: one not stored") << selected << QStringList{"number"} << QList<int>{add}
                                            << QList<int>{remove, addGroup, removeGroup};
        // A mixed selection gets neither adding nor removing, as neither would fit both sources.
        // The core Chat action stays, since it applies to the whole selection.
        QTest::newRow("49: stored and not stored") << selected << QStringList{kInes, "number"}
                                                   << QList<int>{Action::Chat}
                                                   << QList<int>{add, remove, addGroup, removeGroup};
        // The entry has Ines, a stored contact, as its party, yet the group menus stay hidden: a
        // room is not treated like the contact behind it. The next row shows that adding Hugo does
        // not bring them back.
        QTest::newRow("49: personal-room entry") << selected << QStringList{"myroom"} << QList<int>{Action::Chat}
                                                 << QList<int>{remove, addGroup, removeGroup};
        QTest::newRow("49: room entry and a contact") << selected << QStringList{"myroom", kHugo}
                                                      << QList<int>{Action::Chat}
                                                      << QList<int>{remove, addGroup, removeGroup};
        QTest::newRow("49: nothing") << selected << QStringList{} << QList<int>{}
                                     << QList<int>{Action::Chat, Action::AudioCall, add, remove, addGroup};
        // The cast is needed because QtTest checks the streamed type against the column's type,
        // and an enumerator is not an int to it.
        QTest::newRow("51: one stored") << int(MenuBar::Context::EContactsEditActions) << QStringList{kInes}
                                        << QList<int>{Action::CopyPhoneNumber, Action::DeleteContact, addGroup}
                                        << QList<int>{};
        QTest::newRow("55: one not stored") << int(MenuBar::Context::ECommsContactActions) << QStringList{"number"}
                                            << QList<int>{Action::AddContact, add} << QList<int>{addGroup};
        QTest::newRow("54: the voice-mail number") << int(MenuBar::Context::EVoiceMailCommsActions)
                                                   << QStringList{kInes} << QList<int>{Action::AudioCall}
                                                   << QList<int>{};
        // A participant's sub-menu is laid out as a menu.
        QTest::newRow("93: a participant's contact") << int(MenuBar::MenuId::ECommsParticipant) << QStringList{kInes}
                                                     << QList<int>{int(MenuBar::ActionId::EPrivateChat), addGroup}
                                                     << QList<int>{};
    }
    void passVotes()
    {
        QFETCH(int, context);
        QFETCH(QStringList, sources);
        QFETCH(QList<int>, shownIds);
        QFETCH(QList<int>, hiddenIds);
        Providers::Factory factory(session(), contacts(), nullptr);
        // True for the three layouts that belong to a conversation window. It decides both the
        // window context and, below, whether the handler gets the source itself or a selection.
        const bool comms = context == MenuBar::Context::ECommsContactActions
            || context == MenuBar::Context::EVoiceMailCommsActions || context == MenuBar::MenuId::ECommsParticipant;
        const unsigned window = comms ? MenuBar::WindowContext::ECommsWindow : MenuBar::WindowContext::EMainWindow;
        Section s(window, nullptr, nullptr, &factory);
        // The menu id goes in as an enumerator and the contexts as an int. Folding the two
        // branches into one call would pass the menu id as an int as well.
        const MenuBarLayout layout = context == MenuBar::MenuId::ECommsParticipant
            ? MenuBarLayout(window, MenuBar::MenuId::ECommsParticipant)
            : MenuBarLayout(window, context);
        s.add(layout);
        QObject owner;
        // Declared after owner, so the selection is destroyed before the entries it refers to.
        Zelq::Actions::ContactSourceComposite selection(session()->config());
        for (const QString& name : sources)
            selection.addSource(source(name, &owner));
        // With one source, a conversation layout works on the source itself, while a main-window
        // layout works on a selection even if that holds a single contact. In the "55: one not
        // stored" row the subject is the stranger; in "49: one stored" it is a composite
        // containing Ines. The second source() call is harmless here, as the conversation rows
        // name only contacts and so get no second entry.
        QObject* subject = sources.size() == 1 && comms ? source(sources.first(), &owner) : &selection;
        // Creation already runs a pass, so the entries can be read right away without the event
        // loop.
        ContactActionsHandler::create(&s.store, layout, contacts(), &factory, subject, &s.store);
        for (int id : shownIds)
            QVERIFY2(shown(s.item(id)), qPrintable(QString::number(id)));
        // The item must exist and be invisible. Testing visibility alone would let an id that is
        // missing from the layout crash the test instead of naming itself in the message.
        for (int id : hiddenIds)
            QVERIFY2(s.item(id) && !s.item(id)->isVisible(), qPrintable(QString::number(id)));
    }

    // Passes run again and again; one press still runs the action once, after the menu closed.
    void passesDoNotStackTriggers()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        auto* handler = ContactActionsHandler::create(&s.store, layout, contacts(), &factory, contact(kHugo), &s.store);
        // Three passes on top of the one at creation, and a language change after them. If a pass
        // added a connection instead of replacing it, the single trigger below would send several
        // requests.
        for (int i = 0; i < 3; ++i)
            handler->onActionsChanged();
        QEvent languageChange(QEvent::LanguageChange);
        // sendEvent() delivers at once, so the handler has dealt with the language change before
        // the entry is triggered.
        QCoreApplication::sendEvent(handler, &languageChange);
        s.item(Action::Chat)->trigger();
        // Queued: nothing has run yet.
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 0);
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        // QTRY_COMPARE stops as soon as the count is 1. Another turn of the event loop gives a
        // second queued trigger the chance to show up before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
    }

    // A call entry gets one row per number of a single contact; the chosen row's number is called.
    void callEntryRowsPerNumber()
    {
        TestSupport::SimContactGuard many(QStringLiteral("numbers@kestrov.invalid"), QStringLiteral("Nina Numbers"));
        // The three properties come out as the rows Work, Mobile and Personal, in that order. The
        // second contact gets only the middle one, so its sub-menu has a single Mobile row.
        QVERIFY(simService()->changeContactProperties(
            QStringLiteral("numbers@kestrov.invalid"),
            {{"20", "+15550001"}, {"21", "+15550002"}, {"22", "+15550003"}}));
        TestSupport::SimContactGuard one(QStringLiteral("single@kestrov.invalid"), QStringLiteral("Sam Single"));
        QVERIFY(simService()->changeContactProperties(QStringLiteral("single@kestrov.invalid"), {{"21", "+15550009"}}));
        IContact* nina = contact(QStringLiteral("numbers@kestrov.invalid"));
        IContact* sam = contact(QStringLiteral("single@kestrov.invalid"));
        QVERIFY(nina && sam);

        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        MenuItem* call = s.item(Action::AudioCall);
        QVERIFY(call);
        // Without a shortcut on the entry, the comparison with the first row's shortcut below
        // would pass on two empty values.
        QVERIFY(!call->getShortcut(true).isEmpty());
        auto* handler = ContactActionsHandler::create(&s.store, layout, contacts(), &factory, nina, &s.store);
        // Watches the row model from here on and reports any broken model rule as a test failure,
        // so it has to exist before the rows are updated. The sub-menu it needs was made when the
        // handler was created.
        QAbstractItemModelTester tester(call->getMenuModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowTexts(call), (QStringList{"&Work: +15550001", "&Mobile: +15550002", "&Personal: +15550003"}));
        // Only the first row takes over the entry's shortcut. If the other rows had it too, one
        // key sequence would belong to several rows.
        QCOMPARE(call->getMenuModel()->getItemAt(0)->getShortcut(true), call->getShortcut(true));
        QVERIFY(call->getMenuModel()->getItemAt(1)->getShortcut(true).isEmpty());
        // The property holds the row's index from zero, so the third row carries 2.
        QCOMPARE(call->getMenuModel()->getItemAt(2)->property("SUBMENU_ACTION").toInt(), 2);
        // Kept to compare identity later: equal texts alone would not show whether a pass reuses a
        // row or replaces it.
        MenuItem* firstRow = call->getMenuModel()->getItemAt(0);

        // Passes reuse the rows.
        handler->onActionsChanged();
        QCOMPARE(call->getMenuModel()->getItemAt(0), firstRow);

        // The third row calls the home number, once, after the menu has closed.
        call->getMenuModel()->getItemAt(2)->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 0);
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        const QVariantMap request = requestsNamed(QStringLiteral("action.trigger")).first();
        QCOMPARE(request.value(QStringLiteral("id")).toInt(), int(Action::AudioCall));
        // Tells the rows apart in the request: the action id is AudioCall whichever row is chosen,
        // and only the property type says that the third number was meant.
        QCOMPARE(request.value(QStringLiteral("propertyType")).toInt(), int(Zelq::Contacts::Properties::HomePhone));

        // Going from three numbers to one shrinks the sub-menu but does not remove it. The
        // surviving row is the same object with a new text, so views that hold it stay valid.
        handler->onSourceChanged(sam);
        QCOMPARE(rowTexts(call), QStringList{"&Mobile: +15550009"});
        QCOMPARE(call->getMenuModel()->getItemAt(0), firstRow);

        // Two sources: no numbers to choose from.
        Zelq::Actions::ContactSourceComposite both(session()->config());
        both.addSources({nina, sam});
        handler->onSourceChanged(&both);
        // The sub-menu goes but the entry stays, so the call action then applies to the selection
        // as a whole.
        QVERIFY(!call->getMenuModel());
        QVERIFY(shown(call));
    }

    // Add to Contacts stores the one contact that is not in the list, and then goes.
    void addContactEntryStoresTheContact()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::ECommsWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsContactActions);
        s.add(layout);
        // resolveAddress() gives a contact for a number nobody in the list has. It can be a
        // source, but it is not a stored contact, and that is what makes the Add Contact entry
        // appear.
        IContact* stranger = contacts()->resolveAddress(kStrangerNumber).Ptr();
        auto* handler = ContactActionsHandler::create(&s.store, layout, contacts(), &factory, stranger, &s.store);
        MenuItem* add = s.item(MenuBar::ActionId::EAddContact);
        QVERIFY(shown(add));
        add->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).first().value(QStringLiteral("id")).toInt(),
                 int(Action::AddContact));
        // The request alone does not mean the contact is stored; the list is polled until the
        // stranger turns up in it.
        QTRY_VERIFY(!contacts()->findStoredContact(stranger, false).isNull());
        // Run by hand, so the entry is judged against the updated list whatever signals have
        // reached the handler so far.
        handler->onActionsChanged();
        QVERIFY(!add->isVisible());
    }

    // The user's own contact as a source leaves the section with the source it had. The kept
    // source's own announcements are no longer followed; the contact list still is: once the
    // stranger is stored, no one is left to add.
    void ownContactKeepsThePreviousSource()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::ECommsWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsContactActions);
        s.add(layout);
        IContact* stranger = contacts()->resolveAddress(kStrangerNumber).Ptr();
        auto* handler = ContactActionsHandler::create(&s.store, layout, contacts(), &factory, stranger, &s.store);
        // The handler must refuse this change. Had it taken the user's own contact, getSource()
        // would no longer return the stranger.
        handler->onSourceChanged(contacts()->ownContact().Ptr());
        QCOMPARE(handler->getSource(), stranger);
        QVERIFY(shown(s.item(MenuBar::ActionId::EAddContact)));
        // Each pass over the section names the Add Contact entry in the log.
        const QString pass = QStringLiteral("item %1 in store").arg(int(MenuBar::ActionId::EAddContact));
        // Capturing starts after the handler was created and the source change was tried, so
        // passes made by those steps are not counted.
        TestSupport::LogCapture logs;
        // Emitted straight from the kept source: a handler still connected to it would run a pass
        // and log the entry, making the count at least 1.
        emit stranger->actionsChanged();
        QCOMPARE(logs.count(pass), 0);
        // This time the news comes from the contact list. The log shows that a pass ran, and the
        // hidden entry shows that it found the stranger stored.
        contacts()->add(stranger, true, true, false);
        QVERIFY(logs.count(pass) > 0);
        QVERIFY(!shown(s.item(MenuBar::ActionId::EAddContact)));
    }

    // A renamed group rebuilds the group menus only: the other entries keep their wiring.
    void groupRenameRebuildsGroupMenus()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::ECommsWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsContactActions);
        s.add(layout);
        IContact* ines = contact(kInes);
        auto* handler = ContactActionsHandler::create(&s.store, layout, contacts(), &factory, ines, &s.store);
        MenuItem* add = s.item(MenuBar::MenuId::EAddToGroup);
        QVERIFY(shown(add));
        Zelq::Contacts::IGroup* other = nullptr;
        // Looks for a group Ines is not in, since only such a group is offered under Add to Group.
        // The last match wins, and any match will do.
        for (const auto& group : contacts()->getGroups(true))
            if (!ines->getGroupIds().contains(group->getId()))
                other = group.Ptr();
        QVERIFY(other);
        const QString before = other->getName();
        // Makes sure the old name is in the menu to begin with; otherwise its absence after the
        // rename would prove nothing.
        QVERIFY(rowTexts(add).contains(before));
        MenuItem* email = s.item(Action::Email);
        QVERIFY(shown(email));
        // Overturn the handler's vote: a full pass would cast it again.
        email->getAggregator()->setVisibleBySender(false, handler);

        // No event loop runs between the rename and the checks, so the group menu has to be
        // rebuilt while setName() is still running.
        other->setName(QStringLiteral("Renamed Group"));
        QVERIFY2(rowTexts(add).contains(QStringLiteral("Renamed Group")), qPrintable(rowTexts(add).join('|')));
        QVERIFY(!rowTexts(add).contains(before));
        // Still hidden, so the rename ran no full pass. The explicit pass below brings the entry
        // back, which shows that this check would have caught one.
        QVERIFY(!email->isVisible());
        handler->onActionsChanged();
        QVERIFY(email->isVisible());
    }

    // An active communication selected with contacts turns the contact actions off.
    void activeCommunicationSilencesTheSection()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Zelq::Actions::ContactSourceComposite selected(session()->config());
        Zelq::Actions::ActiveCommsSourceComposite active(session()->config(), QString());
        QObject owner;
        // Declared after the two selections and owner, all of which it is given, so it leaves
        // scope before them.
        Utils::MenuHandler menuHandler(session(), &factory, nullptr, nullptr, &active, &selected, nullptr, &owner);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        // Has to come before the handler is created: create() gets no source here, so the store's
        // menu handler is its way to the selection.
        s.store.setMenuHandler(&menuHandler);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        Utils::SelectionActionsHandler::create(&s.store, layout, &s.store);
        // Added after the handler exists, and no call to the handler follows: the section must
        // hear of the new source through the selection's own signals.
        selected.addSource(contact(kInes));
        QVERIFY(shown(s.item(Action::Chat)));
        QVERIFY(shown(s.item(MenuBar::MenuId::EAddToGroup)));

        QVERIFY(!TestSupport::simConversations().createConversation(kHugo, {{"chat", true}}).isEmpty());
        // The conversation is created in the simulated service and reaches the client's session
        // list later, so first() must wait until the list is filled.
        QTRY_VERIFY(!session()->commsSessionController()->getSessions().isEmpty());
        QObject* conversation = session()->commsSessionController()->getSessions().first();
        active.addSource(conversation);
        // The core actions have to disappear, while for the two group menus only the enabled state
        // is checked.
        QVERIFY(!s.item(Action::Chat)->isVisible());
        QVERIFY(!s.item(Action::AudioCall)->isVisible());
        QVERIFY(!s.item(MenuBar::MenuId::EAddToGroup)->isEnabled());
        QVERIFY(!s.item(MenuBar::MenuId::ERemoveFromGroup)->isEnabled());
        // Switched off means not wired either.
        s.item(Action::Chat)->trigger();
        // Triggers are queued, so the count would be zero right after the press even if the entry
        // were still wired. Only after the event loop has run does zero mean that nothing was
        // connected.
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 0);

        // The contact selection was left alone throughout, so removing the conversation is enough
        // to bring the section back with Ines as its source.
        active.removeSource(conversation);
        QVERIFY(shown(s.item(Action::Chat)));
        QVERIFY(shown(s.item(MenuBar::MenuId::EAddToGroup)));
    }

    // The section follows the active window: the main window's selection, nothing for
    // another window, and a message box changes nothing.
    void sectionFollowsTheActiveWindow()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Zelq::Actions::ContactSourceComposite selected(session()->config());
        QObject owner;
        Utils::MenuHandler menuHandler(session(), &factory, nullptr, nullptr, nullptr, &selected, nullptr, &owner);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        s.store.setMenuHandler(&menuHandler);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        auto* handler = Utils::SelectionActionsHandler::create(&s.store, layout, &s.store);
        selected.addSource(contact(kInes));
        QCOMPARE(handler->selectionAsString(), QStringLiteral("Ines Lindqvale"));

        Dialogs::MessageWindow box(nullptr, QStringLiteral("Title"), QStringLiteral("Text"), false,
                                   QStyle::SP_CustomBase, QDialogButtonBox::Ok, false, false, false, false);
        // A message box must not count as a change of window: the section keeps the main window's
        // selection, so its entries still apply once the box is closed.
        handler->onWindowChanged(&box);
        QCOMPARE(handler->getSource(), &selected);
        // A bare QObject stands for a window the handler knows nothing about. The source then
        // becomes null, the core actions disappear, and the heading falls back to its empty text
        // although Ines is still selected.
        QObject otherWindow;
        handler->onWindowChanged(&otherWindow);
        QVERIFY(!handler->getSource());
        QVERIFY(!s.item(Action::Chat)->isVisible());
        QCOMPARE(s.item(MenuBar::TextId::ESelectedContactName)->getText(), QStringLiteral("No contact(s) selected"));
    }

    // The heading names the selection.
    void selectionText_data()
    {
        // Each name becomes a contact of its own, while the rooms column holds names that source()
        // understands, plus "myroom-empty".
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QString>("heading");
        const QString seventy(70, QLatin1Char('x'));
        const QString seventyToo(70, QLatin1Char('y'));
        QTest::newRow("nothing") << QStringList() << QStringList() << "No contact(s) selected";
        QTest::newRow("one") << QStringList{"Bob"} << QStringList() << "Bob";
        // Upper-case letters sort before lower-case ones, so the order is Bob, Carol, alice. The
        // first name is shown and the other two are only counted; an order that ignored case would
        // have put alice first.
        QTest::newRow("code-unit order") << QStringList{"Carol", "alice", "Bob"} << QStringList()
                                         << "Bob and 2 others";
        QTest::newRow("two") << QStringList{"Bob", "Carol"} << QStringList() << "Bob and Carol";
        QTest::newRow("two long names")
            << QStringList{seventy, seventyToo} << QStringList()
            << seventy.left(39) + "..." + " and " + seventyToo.left(39) + "...";
        // A single name may take more room than one of a pair: 90 characters are cut to 79 plus
        // the dots, 82 in all, whereas in the row above each name of 70 is cut to 39 plus the
        // dots.
        QTest::newRow("one very long name") << QStringList{QString(90, 'z')} << QStringList()
                                            << QString(79, 'z') + "...";
        QTest::newRow("personal room with a name") << QStringList() << QStringList{"myroom"} << "Room (Ines Lindqvale)";
        QTest::newRow("personal room without") << QStringList() << QStringList{"myroom-empty"} << "My Room";
        QTest::newRow("ad-hoc room") << QStringList() << QStringList{"adhoc"} << "Group Chat";
        // The chat's parties are set as Ines, then Hugo, and the heading turns them round, so chat
        // parties are sorted like selected contacts.
        QTest::newRow("multi-contact chat") << QStringList() << QStringList{"chat"}
                                            << "Hugo Harrowby and Ines Lindqvale";
        // Names are given for one room only. Two room entries together yield the same text as an
        // empty selection, though one of them has Ines as its party.
        QTest::newRow("two rooms") << QStringList() << QStringList{"myroom", "adhoc"} << "No contact(s) selected";
    }
    void selectionText()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, rooms);
        QFETCH(QString, heading);
        // Declared first and so destroyed last: the guards outlast the selection and the handler
        // that use their contacts.
        std::vector<std::unique_ptr<TestSupport::SimContactGuard>> guards;
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        auto* handler = Utils::SelectionActionsHandler::create(&s.store, layout, &s.store);
        QObject owner;
        Zelq::Actions::ContactSourceComposite selection(session()->config());
        for (int i = 0; i < names.size(); ++i) {
            // The jid is made from the index and not from the name, so that even names of 90
            // characters give short, distinct addresses: person0, person1 and so on.
            const QString jid = QStringLiteral("person%1@kestrov.invalid").arg(i);
            guards.push_back(std::make_unique<TestSupport::SimContactGuard>(jid, names.at(i)));
            QVERIFY(contact(jid));
            selection.addSource(contact(jid));
        }
        // "myroom-empty" is dealt with here because source() would look it up as a jid. It yields
        // a personal-room entry without a party.
        for (const QString& room : rooms)
            selection.addSource(room == QLatin1String("myroom-empty") ? entry(TimelineEntry::Chat, kMyRoom, &owner)
                                                                      : source(room, &owner));
        // No menu handler is set on this store, so the selection is handed over directly. It is
        // complete by then, and the heading is worked out from all sources at once.
        handler->onSourceChanged(&selection);
        QCOMPARE(handler->selectionAsString(), heading);
        QCOMPARE(s.item(MenuBar::TextId::ESelectedContactName)->getText(), heading);
    }

    // A selected contact's new name shows at once; so does a language change.
    void selectionTextFollowsNames()
    {
        TestSupport::SimContactGuard bob(QStringLiteral("bob@kestrov.invalid"), QStringLiteral("Bob"));
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        auto* handler = Utils::SelectionActionsHandler::create(&s.store, layout, &s.store);
        Zelq::Actions::ContactSourceComposite selection(session()->config());
        selection.addSource(contact(QStringLiteral("bob@kestrov.invalid")));
        handler->onSourceChanged(&selection);
        MenuItem* heading = s.item(MenuBar::TextId::ESelectedContactName);
        QCOMPARE(heading->getText(), QStringLiteral("Bob"));

        QSignalSpy changed(handler, &Utils::SelectionActionsHandler::selectionAsStringChanged);
        // Changes the name on the service side. The client hears of it later, which is why the
        // next line polls instead of comparing at once.
        QVERIFY(simService()->changeContactProperties(QStringLiteral("bob@kestrov.invalid"), {{"1", "Robert"}}));
        QTRY_COMPARE(heading->getText(), QStringLiteral("Robert"));
        // The rename may have announced itself already. Clearing the spy leaves only the signals
        // caused by the language change.
        changed.clear();
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(handler, &languageChange);
        // The text itself stays "Robert", so the signal is the only sign that the heading was
        // announced afresh for the new language.
        QVERIFY(changed.count() >= 1);
    }
};

QTEST_MAIN(TestMenuContactSections)

#include "tst_menu_contact_sections.moc"
