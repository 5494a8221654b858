/*
 * Mirrors a participant model into a menu, with one MenuActionStore and one menu item per row.
 * Inserted and removed rows are followed directly; a reset or a new layout goes through
 * onModelReset, which moves or adds items with syncRows and then trims the surplus. m_Stores keeps
 * the row order, while m_StoreToMenu and m_Handlers are keyed by the same store pointers. A row is
 * taken out by deleting its store: the destroyed signal leads to onStoreDestroyed, which clears
 * all three containers.
 */
#include "Utils/Menu/comms_participants_handler.h"

#include "Providers/factory.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/language_change_helper.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

namespace Utils {

namespace {

const int kParticipantModelRole = 335;
const int kMaxParticipantNameLength = 60;
// Set on each item so that moveItemWithId can find a participant again and isPlaceholder can tell
// empty rows apart.
const char kParticipantIdProperty[] = "participantId";
// Placeholders name no participant: participant ids start at 1.
const int kPlaceholderId = 0;

Zelq::Data::CommsSessionParticipant* participantAtRow(QAbstractItemModel* model, int row)
{
    // Null when the row holds no object or one of another type; syncRows then treats the row as
    // empty.
    return qobject_cast<Zelq::Data::CommsSessionParticipant*>(
        model->index(row, 0).data(kParticipantModelRole).value<QObject*>());
}

} // namespace

CommsParticipantsHandler::CommsParticipantsHandler(Menu::MenuModel* menu, QAbstractItemModel* participants,
                                                   Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                                   Providers::Factory* factory,
                                                   Actions::ParticipantMenuActions* participantMenuActions,
                                                   Zelq::Controllers::CommunicationSession* session, QObject* parent)
    : QObject(parent), m_Layout(MenuBar::WindowContext::ECommsWindow, MenuBar::MenuId::ECommsParticipant),
      m_Menu(menu), m_Participants(participants), m_ContactsManager(contactsManager), m_ProvidersFactory(factory),
      m_ParticipantMenuActions(participantMenuActions), m_Session(session)
{
    // addItem builds each sub-menu from the first sub-item, so there must be exactly one;
    // otherwise nothing is connected and no participant is listed.
    GUARD_RETURN(m_Layout.getSubItems().count() == 1);
    Zelq::Configuration::Config* config = nullptr;
    if (AppContext* app = AppContext::instance())
        config = app->getConfig();
    else if (Zelq::Sessions::SessionManagerBase* sessionManager = factory ? factory->getSessionManager() : nullptr)
        // Without an application object the session's configuration is the client's own.
        config = sessionManager->config();
    // Filtered before the first row is added, because the items are populated from m_Layout.
    MenuBarLayoutFilter(config, &m_Layout, false).filter();
    // A missing session is only logged: items are still made, but setTextAndVisibility leaves out
    // their link to isGroup.
    if (!m_Session)
        KWO_LOG(4) << "m_Session" << " failed";
    GUARD_RETURN(m_Menu && m_Participants);
    CHECKED_CONNECT(participants, &QAbstractItemModel::rowsInserted, this, &CommsParticipantsHandler::onRowsInserted);
    CHECKED_CONNECT(participants, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &CommsParticipantsHandler::onRowsRemoved);
    CHECKED_CONNECT(participants, &QAbstractItemModel::modelReset, this, &CommsParticipantsHandler::onModelReset);
    // A new layout may reorder rows without inserting or removing any, so it is matched by
    // participant id just like a reset.
    CHECKED_CONNECT(participants, &QAbstractItemModel::layoutChanged, this, &CommsParticipantsHandler::onModelReset);
    // Rows already in the model send no signal and are taken over here; an empty model gives 0 to
    // -1 and adds nothing.
    onRowsInserted(QModelIndex(), 0, participants->rowCount() - 1);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
}

CommsParticipantsHandler::~CommsParticipantsHandler()
{
    // Last first; each deletion takes its store out of the lists.
    while (!m_Stores.isEmpty()) {
        // Stores made by addItem belong to their participant and would outlive this handler. They
        // are deleted while the members still exist, so that onStoreDestroyed can take the items
        // out of the menu.
        QObject* store = m_Stores.last();
        delete store;
        if (!m_Stores.isEmpty() && m_Stores.last() == store)
            m_Stores.removeLast();
    }
    // The values are guarded pointers, so clearing the hashes deletes neither handlers nor items.
    m_Handlers.clear();
    m_StoreToMenu.clear();
}

// Inserted rows push later ones down, so an empty row gets a new placeholder here; reusing one
// from further down would take the place of another row.
void CommsParticipantsHandler::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    syncRows(start, end, false);
}

// Goes upward through the rows, so everything before the current row is already settled.
void CommsParticipantsHandler::syncRows(int start, int end, bool reusePlaceholders)
{
    GUARD_RETURN(m_Participants);
    for (int row = start; row <= end; ++row) {
        Zelq::Data::CommsSessionParticipant* participant = participantAtRow(m_Participants, row);
        // A participant without a contact is treated as an empty row as well.
        if (participant && participant->getContact()) {
            if (!moveItemWithId(participant->getId(), row))
                addItem(participant, row);
            continue;
        }
        // A row without a participant keeps a place of its own, so later rows stay aligned.
        if (!reusePlaceholders) {
            addPlaceholder(row);
            continue;
        }
        if (isPlaceholder(row))
            continue;
        // Only later rows are searched, since placeholders before this one already stand for their
        // own rows.
        int spare = -1;
        for (int i = row + 1; i < m_Stores.size() && spare < 0; ++i)
            if (isPlaceholder(i))
                spare = i;
        if (spare < 0) {
            addPlaceholder(row);
            continue;
        }
        Menu::MenuItem* item = m_StoreToMenu.value(m_Stores.at(spare));
        // The menu moves first: menuRowOf finds the target through m_Stores, and after the list
        // had moved it would return the item's own old place. moveItemWithId keeps the same order.
        if (item && m_Menu)
            m_Menu->moveItem(item, menuRowOf(row));
        m_Stores.move(spare, row);
    }
}

bool CommsParticipantsHandler::isPlaceholder(int index) const
{
    // An index out of range gives a null store, which has no item, so it does not count as a
    // placeholder.
    Menu::MenuItem* item = m_StoreToMenu.value(m_Stores.value(index));
    return item && item->property(kParticipantIdProperty).toInt() == kPlaceholderId;
}

// Translates a list index into a menu position, as the menu may hold other entries first. With
// three stores at menu positions 5 to 7, index 1 gives 6 and index 3 gives -1, which is what
// addItem passes on for a new last row.
int CommsParticipantsHandler::menuRowOf(int index) const
{
    if (index < 0 || index >= m_Stores.size() || !m_Menu)
        return -1;
    return m_Menu->indexOf(m_StoreToMenu.value(m_Stores.at(index)));
}

bool CommsParticipantsHandler::moveItemWithId(int participantId, int toIndex)
{
    for (int i = 0; i < m_Stores.size(); ++i) {
        Menu::MenuItem* menuItem = m_StoreToMenu.value(m_Stores.at(i));
        GUARD_CONTINUE(menuItem);
        if (menuItem->property(kParticipantIdProperty).toInt() != participantId)
            continue;
        if (!(toIndex >= 0 && toIndex < m_Stores.size())) {
            KWO_LOG(4) << "toIndex >= 0 && toIndex < m_Stores.size()" << " failed. break with failed assertion";
            // Still true, because the participant has an item; false would make syncRows add a
            // second one.
            return true;
        }
        if (i == toIndex)
            return true;
        const int row = menuRowOf(toIndex);
        KWO_LOG(2) << "move from: " << i << " to: " << toIndex << " / " << row;
        if (m_Menu)
            m_Menu->moveItem(menuItem, row);
        m_Stores.move(i, toIndex);
        return true;
    }
    return false;
}

void CommsParticipantsHandler::addItem(Zelq::Data::CommsSessionParticipant* participant, int index)
{
    Zelq::Contacts::IContact* contact = participant->getContact();
    GUARD_RETURN(contact);
    GUARD_RETURN(m_Menu);
    Zelq::Actions::Provider* provider =
        m_ProvidersFactory ? m_ProvidersFactory->createActionsProvider(participant, true, nullptr) : nullptr;
    if (provider)
        provider->setActionSource(participant);
    auto* store = new MenuActionStore(provider, m_ParticipantMenuActions, m_Session, nullptr, participant);
    CHECKED_CONNECT(store, &QObject::destroyed, this, &CommsParticipantsHandler::onStoreDestroyed);

    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    item->setProperty(kParticipantIdProperty, participant->getId());
    m_StoreToMenu.insert(store, item);
    ContactActionsHandler* handler = nullptr;
    if (contact->getId() != 0) {
        store->populateMenu(item, m_Layout.getSubItems().first());
        handler = ContactActionsHandler::create(store, m_Layout, m_ContactsManager, m_ProvidersFactory, participant,
                                                store);
        setTextAndVisibility(item, participant);
    } else {
        // Nobody to show: the row keeps a hidden, empty item.
        item->getAggregator()->setVisibleBySender(false, this);
    }
    KWO_LOG(2) << "index: " << index << " / " << menuRowOf(index) << " name: " << contact->getName();
    // The position is read before the store enters m_Stores, while index still names the item now
    // in that place. With A and B at positions 5 and 6, a new X for index 1 is added at 6 and the
    // list becomes A, X, B.
    m_Menu->addMenuItem(item, menuRowOf(index));
    m_Stores.insert(qBound(0, index, m_Stores.size()), store);
    // Entered even when the handler is null, because onStoreDestroyed expects one entry per store
    // in each container.
    m_Handlers.insert(store, handler);
}

void CommsParticipantsHandler::addPlaceholder(int index)
{
    GUARD_RETURN(m_Menu);
    // The store has no provider, actions or session; it only holds the row's index in m_Stores and
    // lets the row be removed like the others.
    auto* store = new MenuActionStore(nullptr, nullptr, nullptr, nullptr, this);
    CHECKED_CONNECT(store, &QObject::destroyed, this, &CommsParticipantsHandler::onStoreDestroyed);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    item->setProperty(kParticipantIdProperty, kPlaceholderId);
    item->getAggregator()->setVisibleBySender(false, this);
    m_StoreToMenu.insert(store, item);
    m_Menu->addMenuItem(item, menuRowOf(index));
    m_Stores.insert(qBound(0, index, m_Stores.size()), store);
    m_Handlers.insert(store, nullptr);
}

void CommsParticipantsHandler::setTextAndVisibility(Menu::MenuItem* item,
                                                    Zelq::Data::CommsSessionParticipant* participant)
{
    // Guarded because a language change can run the text functor after the contact is gone; the
    // text then becomes the translated "Unknown".
    QPointer<Zelq::Contacts::IContact> contact = participant->getContact();
    GUARD_RETURN(contact);
    Functor* text = Functor::connectAndExec(
        [item, contact]() {
            const QString name = contact ? contact->getName() : QString();
            item->setText(MenuBarHandler::elideText(name.isEmpty() ? tr("Unknown") : name, kMaxParticipantNameLength, 0));
        },
        item, contact.data(), &Zelq::Contacts::IContact::nameChanged);
    CHECKED_CONNECT(this, &CommsParticipantsHandler::languageChanged, text, &Functor::exec);
    GUARD_RETURN(m_Session);
    // Participants are listed only in group conversations.
    auto* isGroup = new Zelq::Utils::PropertyNotifier(m_Session.data(), "isGroup", QMetaType::Bool, item);
    // changed is overloaded, so the cast picks the form with a bool.
    CHECKED_CONNECT(isGroup,
                    static_cast<void (Zelq::Utils::PropertyNotifier::*)(bool)>(&Zelq::Utils::PropertyNotifier::changed),
                    item->getAggregator(), &AggregationEnabler::setVisible);
    // The notifier signals only later changes, so the present value is handed over once under the
    // same sender.
    item->getAggregator()->setVisibleBySender(isGroup->getAsBool(), isGroup);
}

// Runs from the last row to the first because each deletion shortens m_Stores. Going upward
// through rows 1 and 2 of four would delete row 1 and then the former row 3.
void CommsParticipantsHandler::onRowsRemoved(const QModelIndex& parent, int start, int end)
{
    Q_UNUSED(parent)
    for (int row = end; row >= start; --row) {
        KWO_LOG(2) << "index: " << row;
        QObject* store = m_Stores.value(row);
        GUARD_CONTINUE(store);
        Menu::MenuItem* item = m_StoreToMenu.value(store);
        if (item && m_Menu)
            m_Menu->removeMenuItem(item);
        // The containers are not touched here: the deletion runs onStoreDestroyed, which drops the
        // entries.
        delete store;
    }
}

// Matches by participant id instead of rebuilding, so those who stay keep their items. With stores
// for 1, 2, 3 and new rows 3, 1, row 0 moves 3 to the front, giving 3, 1, 2; row 1 already fits,
// and the surplus store of 2 is trimmed from the end.
void CommsParticipantsHandler::onModelReset()
{
    GUARD_RETURN(m_Participants);
    syncRows(0, m_Participants->rowCount() - 1, true);
    while (m_Participants->rowCount() < m_Stores.size()) {
        const int last = m_Stores.size() - 1;
        onRowsRemoved(QModelIndex(), last, last);
        // A store that could not go would stop the trimming for good.
        if (m_Stores.size() > last)
            break;
    }
}

void CommsParticipantsHandler::onStoreDestroyed(QObject* storeObject)
{
    // Serves only as a key: when destroyed is emitted, the MenuActionStore part of the object is
    // already gone.
    QObject* store = storeObject ? storeObject : sender();
    if (!store) {
        KWO_LOG(4) << "store" << " failed";
        return;
    }
    // A store that goes with its participant takes its item along.
    Menu::MenuItem* item = m_StoreToMenu.value(store);
    // onRowsRemoved has already taken its item out, so the index check avoids a second removal.
    if (item && m_Menu && m_Menu->indexOf(item) >= 0)
        m_Menu->removeMenuItem(item);
    // Each container should have held the store exactly once; a mismatch is logged and the others
    // are still cleared.
    if (m_Stores.removeAll(store) != 1)
        KWO_LOG(4) << "m_Stores.removeAll( store ) == 1" << " failed";
    if (m_StoreToMenu.remove(store) != 1)
        KWO_LOG(4) << "m_StoreToMenu.remove( store ) == 1" << " failed";
    if (m_Handlers.remove(store) != 1)
        KWO_LOG(4) << "m_Handlers.remove( store ) == 1" << " failed";
}

bool CommsParticipantsHandler::event(QEvent* event)
{
    // One event serves all participants, as each item's text functor is connected to
    // languageChanged.
    if (event->type() == QEvent::LanguageChange)
        emit languageChanged();
    return QObject::event(event);
}

} // namespace Utils
