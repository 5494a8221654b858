/*
 * Turns a tree of menus into a flat list with one row per shortcut text, and finds the entry that
 * a pressed sequence chooses. update() builds the rows by walking the menus with collect(), which
 * also connects to the menus and entries it meets. Their change signals start a zero-length timer
 * that leads back to update(), so newly added entries are watched in turn. itemFor() ignores the
 * rows and walks the menus afresh, so its answer is current even while a pass is pending.
 */
#include "Utils/Menu/menu_shortcuts.h"

#include <QKeySequence>

#include <algorithm>
#include <QTimer>

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/connect_check.h"

namespace Utils {
namespace Menu {

MenuShortcuts::MenuShortcuts(QObject* parent)
    : QAbstractListModel(parent)
    , m_UpdateTimer(new QTimer(this))
{
    // Menus change in bursts (a section refilled entry by entry): one pass after the burst.
    m_UpdateTimer->setSingleShot(true);
    m_UpdateTimer->setInterval(0);
    CHECKED_CONNECT(m_UpdateTimer, &QTimer::timeout, this, &MenuShortcuts::update);
}

MenuShortcuts::~MenuShortcuts() = default;

int MenuShortcuts::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant MenuShortcuts::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_Rows.at(index.row());
    switch (role) {
    case SequenceRole:
        return row.sequence;
    case UsableRole:
        return row.usable;
    default:
        return {};
    }
}

QHash<int, QByteArray> MenuShortcuts::roleNames() const
{
    return {{SequenceRole, "sequence"}, {UsableRole, "usable"}};
}

MenuModel* MenuShortcuts::getMenuModel() const
{
    return m_MenuModel;
}

void MenuShortcuts::setMenuModel(MenuModel* model)
{
    if (m_MenuModel == model)
        return;
    // The old menus are let go first; otherwise their later changes would go on starting passes
    // over a tree they no longer belong to.
    unwatchAll();
    m_MenuModel = model;
    emit menuModelChanged();
    // At once: a window's keys work as soon as its menus are given.
    update();
}

int MenuShortcuts::getWindowContext() const
{
    return int(m_WindowContext);
}

void MenuShortcuts::setWindowContext(int context)
{
    // The context is a bit mask and int is only the type of the property: -1 becomes all bits set
    // and matches any nonzero mask.
    if (m_WindowContext == unsigned(context))
        return;
    m_WindowContext = unsigned(context);
    emit windowContextChanged();
    update();
}

MenuItem* MenuShortcuts::itemFor(const QString& sequence) const
{
    const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
    if (keys.isEmpty() || !m_MenuModel)
        return nullptr;
    return find(m_MenuModel, keys);
}

void MenuShortcuts::scheduleUpdate()
{
    // Starting a running timer restarts it, so ten signals handled before the event loop comes
    // round lead to one update().
    m_UpdateTimer->start();
}

bool MenuShortcuts::reachable(const MenuItem* item) const
{
    // Masks match when they share a bit: with window context 2, a visibility context of 6 passes
    // (6 & 2 = 2) and one of 4 does not (4 & 2 = 0).
    return item->isVisible() && item->isEnabled() && !item->isSeparator()
        && (item->getVisibilityContext() & m_WindowContext) != 0
        && item->getItemType() != ItemType::ELabel;
}

bool MenuShortcuts::shortcutApplies(const MenuItem* item) const
{
    return (item->getWindowContext() & m_WindowContext) != 0 && !item->getShortcut().isEmpty();
}

// Rows in menu order, one per sequence; a sequence is usable when any of its entries is.
void MenuShortcuts::collect(const MenuModel* model, bool reachableMenu, QVector<Row>& rows)
{
    for (MenuItem* item : model->getItems()) {
        if (!item)
            continue;
        // Watched before any test, since a hidden or disabled entry must be able to announce that
        // it has become usable.
        watch(item);
        // Carried down the tree: shortcuts below a disabled entry still get their rows, with
        // usable false, so enabling it later changes flags and not rows.
        const bool usable = reachableMenu && reachable(item);
        if (MenuModel* sub = item->getMenuModel()) {
            watch(sub);
            collect(sub, usable, rows);
            continue;
        }
        if (!shortcutApplies(item))
            continue;
        const QString text = item->getShortcutText();
        auto same = std::find_if(rows.begin(), rows.end(), [&text](const Row& row) { return row.sequence == text; });
        if (same == rows.end())
            rows.append({text, usable});
        else
            same->usable = same->usable || usable;
    }
}

MenuItem* MenuShortcuts::find(const MenuModel* model, const QKeySequence& sequence) const
{
    for (MenuItem* item : model->getItems()) {
        if (!item || !reachable(item))
            continue;
        if (const MenuModel* sub = item->getMenuModel()) {
            if (MenuItem* found = find(sub, sequence))
                return found;
            continue;
        }
        if (shortcutApplies(item) && item->getShortcut() == sequence)
            return item;
    }
    return nullptr;
}

void MenuShortcuts::watch(MenuModel* model)
{
    // Each pass walks the whole tree again; without this test it would add another set of
    // connections every time.
    if (m_Watched.contains(model))
        return;
    m_Watched.insert(model);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsInserted, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsRemoved, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsMoved, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(model, &QAbstractItemModel::modelReset, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(model, &QObject::destroyed, this, [this, model] {
        // The pointer serves only as a key here. It has to leave the set, or a new object at the
        // same address would be taken for a watched one and not be connected.
        m_Watched.remove(model);
        scheduleUpdate();
    });
}

void MenuShortcuts::watch(MenuItem* item)
{
    if (m_Watched.contains(item))
        return;
    m_Watched.insert(item);
    CHECKED_CONNECT(item, &MenuItem::isEnabledChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &MenuItem::isVisibleChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &MenuItem::isSeparatorChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &MenuItem::shortcutChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &MenuItem::menuModelChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &MenuItem::itemTypeChanged, this, &MenuShortcuts::scheduleUpdate);
    CHECKED_CONNECT(item, &QObject::destroyed, this, [this, item] {
        m_Watched.remove(item);
        scheduleUpdate();
    });
}

void MenuShortcuts::unwatchAll()
{
    // Naming this as the receiver also drops the lambdas, which were connected with this as their
    // context.
    for (QObject* object : qAsConst(m_Watched))
        disconnect(object, nullptr, this, nullptr);
    m_Watched.clear();
}

void MenuShortcuts::update()
{
    // A pass asked for earlier is covered by this one.
    m_UpdateTimer->stop();
    QVector<Row> rows;
    if (m_MenuModel && m_WindowContext != 0) {
        watch(m_MenuModel.data());
        collect(m_MenuModel, true, rows);
    }
    // A view that binds a shortcut to each row can keep its bindings when only usable has changed;
    // the reset is for sequences added, removed or reordered.
    const bool sameSequences = rows.size() == m_Rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_Rows.cbegin(),
                      [](const Row& a, const Row& b) { return a.sequence == b.sequence; });
    if (!sameSequences) {
        beginResetModel();
        m_Rows = rows;
        endResetModel();
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).usable == m_Rows.at(i).usable)
            continue;
        m_Rows[i].usable = rows.at(i).usable;
        emit dataChanged(index(i), index(i), {UsableRole});
    }
}

} // namespace Menu
} // namespace Utils
