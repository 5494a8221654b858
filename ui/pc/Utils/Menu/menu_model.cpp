/*
 * Lists menu entries as rows for a view and sums up their state for the entry that opens the menu.
 * Each change in the number of rows emits countChanged, which reruns onCheckItems and so renews
 * the model's vote. Separators are handled apart, by a short single-shot timer, so a burst of
 * changes costs one pass. Triggers rise from a sub-menu's model to the model listing its entry,
 * provided the sub-menu was attached before the entry was added.
 */
#include "Utils/Menu/menu_model.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QMenu>
#include <QTimer>


namespace Utils {
namespace Menu {

namespace {
// Each start() restarts the wait, so the pass runs once changes have paused for this long.
const int kSeparatorDelayMs = 5;

bool isSeparatorOrText(const MenuItem* item)
{
    return item->isSeparator() || item->getLayoutItemType() == MenuBar::ItemType::EText;
}
} // namespace

MenuModel::MenuModel(QObject* parent, unsigned windowContext)
    : QAbstractListModel(parent)
    , m_WindowContext(windowContext)
{
    m_Voter = new AggregationVoter(static_cast<QObject*>(this));
    m_DelayedSeparatorUpdateTimer = new QTimer(this);
    // The int count converts to the slot's bool, which onCheckItems ignores; it reads the items
    // instead.
    CHECKED_CONNECT(this, &MenuModel::countChanged, this, &MenuModel::onCheckItems);
    // An empty model votes its opening entry disabled and hidden.
    onCheckItems(false);
    CHECKED_CONNECT(m_DelayedSeparatorUpdateTimer, &QTimer::timeout, this,
                    &MenuModel::updateSeparatorVisibility);
    m_DelayedSeparatorUpdateTimer->setSingleShot(true);
    m_DelayedSeparatorUpdateTimer->setInterval(kSeparatorDelayMs);
}

MenuModel::~MenuModel() = default;

int MenuModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    if (parent.isValid())
        return 0;
    return m_Items.size();
}

QVariant MenuModel::data(const QModelIndex& modelIndex, int role) const
{
    const int index = modelIndex.row();
    // Also catches an invalid index, whose row is -1.
    GUARD_RETURN_VALUE(index >= 0 && index < rowCount(), QVariant());
    if (role != MenuItemRole)
        return QVariant();
    return QVariant::fromValue(m_Items.at(index));
}

QHash<int, QByteArray> MenuModel::roleNames() const
{
    return {{MenuItemRole, QByteArrayLiteral("menuItem")}};
}

unsigned MenuModel::getWindowContext() const
{
    return m_WindowContext;
}

int MenuModel::getCount() const
{
    return rowCount();
}

MenuItem* MenuModel::createMenuItem(const QString& text)
{
    return new MenuItem(text, this, m_WindowContext);
}

// A row outside the list appends: with three rows, both -1 and 4 insert at 3. An item may be
// listed in more than one row, and the unique connections keep its signals from being handled
// twice.
MenuItem* MenuModel::addMenuItem(MenuItem* item, int row)
{
    GUARD_RETURN_VALUE(item, nullptr);
    if (row < 0 || row > rowCount())
        row = rowCount();

    UNIQUE_CONNECT(item, &MenuItem::aboutToBeDestroyed, this, &MenuModel::onMenuItemDestroyed);
    // Separators stay unconnected, so updateSeparatorVisibility cannot restart its own timer by
    // changing their visibility. The sub-menu has to be attached by now for its triggers to be
    // passed on.
    if (!item->isSeparator()) {
        if (MenuModel* subMenu = item->getMenuModel())
            UNIQUE_CONNECT(subMenu, &MenuModel::triggered, this,
                           &MenuModel::onMenuMenuItemTriggered);
        UNIQUE_CONNECT(item, &MenuItem::triggered, this, &MenuModel::onMenuItemTriggered);
        UNIQUE_CONNECT(item, &MenuItem::isVisibleChanged, this, &MenuModel::onItemVisibleChanged);
        UNIQUE_CONNECT(item, &MenuItem::isEnabledChanged, this, &MenuModel::onCheckItems);
    }

    beginInsertRows(QModelIndex(), row, row);
    m_Items.insert(row, item);
    endInsertRows();

    emit countChanged(rowCount());
    m_DelayedSeparatorUpdateTimer->start();
    return item;
}

MenuItem* MenuModel::addSeparator(int row)
{
    MenuItem* item = createMenuItem(QString());
    // Has to come before addMenuItem, which decides by this flag what to connect.
    item->setIsSeparator(true);
    return addMenuItem(item, row);
}

MenuItem* MenuModel::addTextItem(const QString& text, int row)
{
    // Going through a layout item gives the entry its text type and the vote that keeps it
    // disabled. The id becomes an int here and is cast back to the same unsigned value in
    // fromLayoutItem.
    const MenuBarLayoutItem layoutItem(0, MenuBar::ItemType::EText, 0x80000000u,
                                       KeyboardShortcuts::sNone, 0xFFFFFFFFu,
                                       MenuBar::Context::EInvalid);
    MenuItem* item = MenuItem::fromLayoutItem(layoutItem, this);
    GUARD_RETURN_VALUE(item, nullptr);
    item->setText(text);
    return addMenuItem(item, row);
}

void MenuModel::removeMenuItem(int index)
{
    GUARD_RETURN(index >= 0 && index < rowCount());
    removeRow(index, true);
}

void MenuModel::removeMenuItem(MenuItem* item)
{
    // An item not listed gives -1, which the index overload rejects; one listed twice loses its
    // first row only.
    removeMenuItem(indexOf(item));
}

void MenuModel::moveItem(int fromIndex, int toIndex)
{
    GUARD_RETURN(fromIndex >= 0 && fromIndex < rowCount());
    GUARD_RETURN(toIndex >= 0 && toIndex < rowCount());
    if (fromIndex == toIndex)
        return;

    // Qt wants the row to insert before, counted before the move, while QList::move takes the
    // final index. Moving 1 to 3 in A B C D needs destination 4 and gives A C D B; moving 3 to 1
    // needs 1 and gives A D B C.
    const int destination = toIndex > fromIndex ? toIndex + 1 : toIndex;
    beginMoveRows(QModelIndex(), fromIndex, fromIndex, QModelIndex(), destination);
    m_Items.move(fromIndex, toIndex);
    endMoveRows();
    m_DelayedSeparatorUpdateTimer->start();
}

void MenuModel::moveItem(MenuItem* item, int toIndex)
{
    moveItem(indexOf(item), toIndex);
}

void MenuModel::clear()
{
    beginResetModel();
    while (!m_Items.isEmpty())
        takeItem(0, true);
    endResetModel();
    emit countChanged(rowCount());
}

MenuItem* MenuModel::getItemAt(int index) const
{
    // An index out of range gives nullptr, so a -1 from indexOf can be passed straight in.
    return m_Items.value(index, nullptr);
}

const QList<MenuItem*>& MenuModel::getItems() const
{
    return m_Items;
}

int MenuModel::indexOf(MenuItem* item) const
{
    return m_Items.indexOf(item);
}

// Returns the first match at or after from, so passing the last result plus one finds the next.
// Type 0 never matches, and a negative from starts at row 0.
int MenuModel::indexOfLayoutItemType(int type, int from) const
{
    if (type == 0)
        return -1;
    for (int row = qMax(from, 0); row < m_Items.size(); ++row) {
        if (m_Items.at(row)->getLayoutItemType() == type)
            return row;
    }
    return -1;
}

// With textCounts, separators count as content as well as texts.
bool MenuModel::isEmpty(bool textCounts) const
{
    for (const MenuItem* item : m_Items) {
        if (textCounts || !isSeparatorOrText(item))
            return false;
    }
    return true;
}

AggregationVoter* MenuModel::getVoter() const
{
    return m_Voter;
}

MenuModel* MenuModel::createModelFromQMenu(QMenu* menu, QObject* parent)
{
    GUARD_RETURN_VALUE(menu, nullptr);
    auto* model = new MenuModel(parent, 0xFFFFFFFFu);
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        MenuItem* item = model->createMenuItem(action->text());
        new MenuItemAdapter(item, action);
        // Recurses before addMenuItem, so that the sub-menu's triggers get connected. The item is
        // made the parent and thus owns the sub-model.
        if (QMenu* subMenu = action->menu())
            item->setMenuModel(createModelFromQMenu(subMenu, item));
        model->addMenuItem(item, -1);
    }
    return model;
}

void MenuModel::removeRow(int row, bool cutOff)
{
    beginRemoveRows(QModelIndex(), row, row);
    takeItem(row, cutOff);
    endRemoveRows();
    emit countChanged(rowCount());
    m_DelayedSeparatorUpdateTimer->start();
}

// Callers must wrap this in the row or reset notifications. cutOff is false only when the item is
// already in its destructor and must not be scheduled for deletion again.
void MenuModel::takeItem(int row, bool cutOff)
{
    MenuItem* item = m_Items.takeAt(row);
    // Still listed in another row, so the item keeps its connections and its life until the last
    // row goes.
    if (m_Items.contains(item))
        return;
    if (cutOff) {
        QObject::disconnect(item, nullptr, this, nullptr);
        // Items with another parent are left to their owner. Deletion is deferred, so a removal
        // started by one of the item's own signals can finish first.
        if (item->parent() == this)
            item->deleteLater();
    }
    // Without cut-off the item is being destroyed already.
}

void MenuModel::onMenuItemDestroyed()
{
    auto* item = static_cast<MenuItem*>(sender());
    // Runs backwards because the item may fill several rows, and a removal shifts only rows
    // already visited.
    for (int row = m_Items.size() - 1; row >= 0; --row) {
        if (m_Items.at(row) == item)
            removeRow(row, false);
    }
}

void MenuModel::onMenuItemTriggered(bool)
{
    emit triggered(qobject_cast<MenuItem*>(sender()));
}

void MenuModel::onMenuMenuItemTriggered(MenuItem* item)
{
    GUARD_RETURN(item);
    // Passes on the chosen entry itself, so the top model reports it however deep it lies.
    emit triggered(item);
}

// Votes for the opening entry. Enabled needs a single item that is both visible and enabled: a
// visible disabled item next to a hidden enabled one gives visible but not enabled. Separators and
// texts do not count.
void MenuModel::onCheckItems(bool)
{
    bool anyEnabledAndVisible = false;
    bool anyVisible = false;
    for (const MenuItem* item : qAsConst(m_Items)) {
        if (isSeparatorOrText(item))
            continue;
        if (item->isVisible()) {
            anyVisible = true;
            if (item->isEnabled())
                anyEnabledAndVisible = true;
        }
        if (anyVisible && anyEnabledAndVisible)
            break;
    }
    m_Voter->setEnabled(anyEnabledAndVisible);
    m_Voter->setVisible(anyVisible);
}

void MenuModel::onItemVisibleChanged(bool)
{
    onCheckItems(false);
    // Only visibility affects separators, which is why a change of enabled goes to onCheckItems
    // alone.
    m_DelayedSeparatorUpdateTimer->start();
}

// Shows a separator only if the shown entry just before it is not a separator and some other kind
// of entry follows. With A, S1, hidden B, S2, C, S3 the list is A S1 S2 C S3: S1 shows, S2 follows
// a separator and S3 has nothing after it, so both are hidden.
void MenuModel::updateSeparatorVisibility()
{
    QList<MenuItem*> shown;
    bool hasSeparator = false;
    for (MenuItem* item : qAsConst(m_Items)) {
        GUARD_CONTINUE(item);
        if (item->isSeparator()) {
            // Separators are listed even while hidden, otherwise one hidden by an earlier pass
            // could never return.
            hasSeparator = true;
            shown.append(item);
        } else if (item->isVisible()) {
            shown.append(item);
        }
    }
    if (!hasSeparator)
        return;

    for (int p = 0; p < shown.size(); ++p) {
        MenuItem* separator = shown.at(p);
        if (!separator->isSeparator())
            continue;
        bool show = p > 0 && !shown.at(p - 1)->isSeparator();
        if (show) {
            show = false;
            for (int next = p + 1; next < shown.size(); ++next) {
                if (!shown.at(next)->isSeparator()) {
                    show = true;
                    break;
                }
            }
        }
        separator->getAggregator()->setVisibleBySender(show, this);
    }
}

} // namespace Menu
} // namespace Utils
