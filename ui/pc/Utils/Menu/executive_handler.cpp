/*
 * Keeps a menu section in step with a list model of executives. The base class turns row signals
 * into changes of a list of (contact, entry) pairs that runs parallel to the model's rows, and
 * calls its subclass to make an entry and to vote on visibility once a batch is done. Resets and
 * layout changes drop all pairs and fill again through the insertion path. The subclass here adds
 * checkable entries below a heading and ticks the one whose contact the notifier holds. The pairs
 * must match the rows by index, since insertion and removal address them by row number.
 */
#include "Utils/Menu/executive_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace Utils {

namespace {

// The model has to answer this role with a QObject pointer to the contact. Any other answer casts
// to null, and that row is then kept as a pair without a contact.
const int kExecutiveContactRole = 333;

} // namespace

ExecutiveHandlerBase::ExecutiveHandlerBase(MenuActionStore* store, QAbstractItemModel* model,
                                           Menu::MenuModel* menu, QObject* parent)
    : QObject(parent), m_Store(store), m_Model(model), m_Menu(menu)
{
    GUARD_RETURN(model);
    GUARD_RETURN(menu);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsInserted, this, &ExecutiveHandlerBase::onRowsInserted);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsRemoved, this, &ExecutiveHandlerBase::onRowsRemoved);
    CHECKED_CONNECT(model, &QAbstractItemModel::modelReset, this, &ExecutiveHandlerBase::onModelReset);
    // A layout change can reorder rows without any insert or remove signal, which would leave the
    // pairs matched to the wrong rows, so it is handled as a full rebuild.
    CHECKED_CONNECT(model, &QAbstractItemModel::layoutChanged, this, &ExecutiveHandlerBase::onModelReset);
    // The first fill reaches the subclass's createMenuItem, so it waits until the subclass is made.
    if (!QMetaObject::invokeMethod(this, "onModelReset", Qt::QueuedConnection))
        KWO_LOG(4) << "QMetaObject::invokeMethod( this, \"onModelReset\", Qt::QueuedConnection )" << " failed";
}

// Rows are taken in ascending order, so when createMenuItem() runs for a row, the pairs before it
// are complete and the pair at that index is still the former occupant. With three pairs and rows
// 1 to 2 inserted, the old pair 1 moves to 2 and then to 3.
void ExecutiveHandlerBase::onRowsInserted(const QModelIndex& parent, int start, int end)
{
    GUARD_RETURN(m_Model);
    for (int row = start; row <= end; ++row) {
        const QPointer<Zelq::Contacts::IContact> contact = qobject_cast<Zelq::Contacts::IContact*>(
            m_Model->index(row, 0, parent).data(kExecutiveContactRole).value<QObject*>());
        Menu::MenuItem* item = createMenuItem(contact, row);
        if (item && contact) {
            // The entry was made with an empty text; this pair of objects ties its text to the
            // contact's name property, so a rename needs no slot here.
            auto* name = new Zelq::Utils::PropertyNotifier(contact, "name", QMetaType::QString, item);
            new Zelq::Utils::PropertySetter(name, item, "text");
            KWO_LOG(1) << "Adding ( " << item << ") text: " << item->getText();
        }
        // One pair per row, even without an entry: the pairs follow the rows by index.
        m_Pairs.insert(qBound(0, row, m_Pairs.size()),
                       qMakePair(QPointer<QObject>(contact.data()), QPointer<Menu::MenuItem>(item)));
    }
    modelUpdated();
}

// The pairs still hold the rows as they were before the removal.
void ExecutiveHandlerBase::onRowsRemoved(const QModelIndex& /*parent*/, int start, int end)
{
    QList<QPointer<Menu::MenuItem>> items;
    // Taking from start again and again works because later pairs close up: with four pairs, start
    // 1 and end 2, index 1 is taken twice and the old pairs 0 and 3 remain. The size check ends
    // the loop when fewer pairs exist than rows were announced.
    for (int row = start; row <= end && start < m_Pairs.size(); ++row) {
        const auto pair = m_Pairs.takeAt(start);
        if (pair.first)
            disconnect(pair.first.data(), nullptr, this, nullptr);
        items << pair.second;
    }
    // Entries leave the menu after all their pairs are gone, so anything the menu sets off in
    // between finds no pair for them.
    for (const QPointer<Menu::MenuItem>& item : qAsConst(items)) {
        GUARD_CONTINUE(item);
        KWO_LOG(1) << "Removing ( " << item.data() << ") text: " << item->getText();
        if (m_Menu)
            m_Menu->removeMenuItem(item.data());
    }
    modelUpdated();
}

// Being virtual, this runs the subclass's version for model signals and for the queued first fill
// alike. Old contacts are disconnected first, otherwise the refill would connect them a second
// time.
void ExecutiveHandlerBase::onModelReset()
{
    KWO_LOG(2) << "objMiPair: " << m_Pairs.size();
    for (const auto& pair : qAsConst(m_Pairs)) {
        if (pair.first)
            disconnect(pair.first.data(), nullptr, this, nullptr);
        if (pair.second && m_Menu)
            m_Menu->removeMenuItem(pair.second.data());
    }
    m_Pairs.clear();
    GUARD_RETURN(m_Model);
    if (m_Model->rowCount() > 0)
        onRowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
    else
        modelUpdated();
}

// Tests the guarded pointers, so rows that got no entry and entries already deleted are left out:
// three rows, one of them without a contact, give 2.
int ExecutiveHandlerBase::entryCount() const
{
    return int(std::count_if(m_Pairs.cbegin(), m_Pairs.cend(), [](const auto& pair) { return pair.second; }));
}

ExecutiveHandler::ExecutiveHandler(MenuActionStore* store, QAbstractItemModel* model,
                                   Zelq::Utils::PropertyNotifier* execContactNotifier, Menu::MenuModel* menu,
                                   QObject* parent)
    : ExecutiveHandlerBase(store, model, menu, parent), m_ExecContactNotifier(execContactNotifier)
{
    GUARD_RETURN(execContactNotifier);
    CHECKED_CONNECT(execContactNotifier,
                    static_cast<void (Zelq::Utils::PropertyNotifier::*)(QObject*)>(
                        &Zelq::Utils::PropertyNotifier::changed),
                    this, &ExecutiveHandler::onExecutiveContactChanged);
    GUARD_RETURN(menu);
    // The heading has to be at row 0 with nothing below it, because entries are placed at model
    // row + 1. A different menu is logged, not refused.
    if (menu->indexOf(store ? store->getMenuItem(MenuBar::TextId::ECallAs) : nullptr) != 0)
        KWO_LOG(4) << "menu->indexOf( getActionStore().getMenuItem( MenuBar::TextId::ECallAs )) == 0" << " failed";
    if (menu->rowCount() != 1)
        KWO_LOG(4) << "menu->rowCount() == 1" << " failed";
    setExecutiveLabelText();
    // A QWidget passes LanguageChange on to its child objects; under any other parent the handler
    // has to subscribe to get the event.
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
}

ExecutiveHandler::~ExecutiveHandler() { KWO_LOG(2) << "Utils::ExecutiveHandler::~ExecutiveHandler " << this; }

void ExecutiveHandler::setExecutiveLabelText()
{
    Menu::MenuItem* label = m_Store ? m_Store->getMenuItem(MenuBar::TextId::ECallAs) : nullptr;
    GUARD_RETURN(label);
    label->setText(tr("Call As:"));
}

Menu::MenuItem* ExecutiveHandler::createMenuItem(Zelq::Contacts::IContact* contact, int row)
{
    GUARD_RETURN_VALUE(contact, nullptr);
    GUARD_RETURN_VALUE(m_Menu, nullptr);
    CHECKED_CONNECT(contact, &Zelq::Contacts::IContact::idChanged, this, &ExecutiveHandler::onContactIdChanged);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    item->setIsCheckable(true);
    item->setData(contact->getId());
    // The tick is set here as well as in onExecutiveContactChanged(), since a row may be inserted
    // long after the last change of the chosen contact.
    item->setIsChecked(m_ExecContactNotifier && m_ExecContactNotifier->getAsObject() == contact);
    // Below the "Call As:" heading.
    m_Menu->addMenuItem(item, row + 1);
    return item;
}

void ExecutiveHandler::modelUpdated()
{
    Menu::MenuItem* menu = m_Store ? m_Store->getMenuItem(MenuBar::MenuId::EExecutiveAssistant) : nullptr;
    AggregationEnabler* aggregator = menu ? menu->getAggregator() : nullptr;
    GUARD_RETURN(aggregator);
    // Choosing whom to call for needs two executives at least.
    aggregator->setVisibleBySender(entryCount() > 1, this);
}

// The base has to run first: it refills m_Pairs, which the tick is then applied to.
void ExecutiveHandler::onModelReset()
{
    ExecutiveHandlerBase::onModelReset();
    onExecutiveContactChanged(m_ExecContactNotifier ? m_ExecContactNotifier->getAsObject() : nullptr);
}

// Sets the state of all entries, so the previous tick goes in the same pass. The test of contact
// matters: a null contact would otherwise equal the cleared pointer of a deleted one and tick its
// entry.
void ExecutiveHandler::onExecutiveContactChanged(QObject* contact)
{
    for (const auto& pair : qAsConst(m_Pairs))
        if (pair.second)
            pair.second->setIsChecked(contact && pair.first == contact);
}

// Depends on sender(), so it works when called through the contact's signal; a direct call finds
// no contact and returns. The id stored in the entry would otherwise stay the one from its
// creation.
void ExecutiveHandler::onContactIdChanged()
{
    auto* contact = qobject_cast<Zelq::Contacts::IContact*>(sender());
    GUARD_RETURN(contact);
    KWO_LOG(1) << "Contact ID updated: " << contact->getId();
    Menu::MenuItem* menuItem = nullptr;
    for (const auto& pair : qAsConst(m_Pairs))
        if (pair.first == contact)
            menuItem = pair.second;
    GUARD_RETURN(menuItem);
    menuItem->setData(contact->getId());
}

bool ExecutiveHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setExecutiveLabelText();
    return ExecutiveHandlerBase::event(event);
}

} // namespace Utils
