/*
 * Joins several groups into one flat list: each group gives a heading row, followed by the rows of
 * its item model. Entries are kept in q-value order, and flat row numbers are worked out from the
 * row counts of the entries before, so nothing has to be renumbered. Signals from the item models
 * are shifted by the group's position and sent on as changes of this model. data goes the other
 * way and turns a flat row back into a heading or a row of one item model.
 */
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/GroupImpl.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Models {

namespace {
// Role asked of the item models for an entry object; in data, a row that has one counts as a
// timeline item and not as a contact.
const int kEntryRole = 350;
// Groups made here for a model; the ids only have to differ from the contact list's.
int s_NextGroupId = 0x1000000;
} // namespace

// One group with the model whose rows stand under its heading. The model pointer is guarded and
// may be null, and the group then consists of its heading alone.
struct SearchGroups::Entry
{
    Utils::SharedPointer<Contacts::IGroup> group;
    QPointer<QAbstractItemModel> model;
};

SearchGroups::SearchGroups(const Configuration::Config* config, QObject* parent)
    : QAbstractItemModel(parent), m_Config(config)
{
}

SearchGroups::~SearchGroups()
{
    // The entries are allocated in insertEntry and owned by this list.
    qDeleteAll(m_Entries);
}

// Each call makes a new group, even for a model that is already shown; the caller needs the
// returned pointer to take it out again.
Utils::SharedPointer<Contacts::IGroup> SearchGroups::addSearchModel(QAbstractItemModel* model, bool atTop)
{
    // The list keeps the groups it made until it goes, so one taken out can come back.
    auto* group = new Contacts::GroupImpl(s_NextGroupId++, m_Config, nullptr, this);
    group->setModel(model);
    Entry entry;
    entry.group = group;
    entry.model = model;
    insertEntry(entry, atTop);
    return group;
}

// A null group, or one already in the list, is ignored.
void SearchGroups::addGroup(Utils::SharedPointer<Contacts::IGroup> group, bool atTop)
{
    if (!group || hasGroup(group))
        return;
    Entry entry;
    entry.group = group;
    // Only this kind of group can be asked for its model; any other is shown as a heading without
    // rows.
    if (auto* impl = qobject_cast<Contacts::GroupImpl*>(group.Ptr()))
        entry.model = impl->getModel();
    insertEntry(entry, atTop);
}

// Groups stand by their q-value, lowest first; among equals atTop puts the new one first.
int SearchGroups::placeFor(int qValue, bool atTop) const
{
    int at = atTop ? 0 : m_Entries.size();
    if (atTop) {
        while (at < m_Entries.size() && qValueOf(at) < qValue)
            ++at;
    } else {
        while (at > 0 && qValueOf(at - 1) > qValue)
            --at;
    }
    return at;
}

int SearchGroups::qValueOf(int group) const
{
    const Entry* entry = m_Entries.at(group);
    return entry->group ? entry->group->getQValue() : 0;
}

void SearchGroups::insertEntry(const Entry& entry, bool atTop)
{
    // Places are entry indexes, while the views need flat rows. If two groups with 2 and 0 model
    // rows stand before, first is 3 + 1 = 4, and a model of 3 rows makes the new group cover rows
    // 4 to 7.
    const int at = placeFor(entry.group ? entry.group->getQValue() : 0, atTop);
    const int first = firstRowOf(at);
    const int count = 1 + (entry.model ? entry.model->rowCount() : 0);
    // A model shown by two groups is followed once.
    const bool followed = entry.model && groupOf(entry.model) >= 0;
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_Entries.insert(at, new Entry(entry));
    endInsertRows();
    if (entry.model && !followed)
        connectModel(entry.model);
    Contacts::IGroup* group = entry.group.Ptr();
    connect(group, &Contacts::IGroup::nameChanged, this, [this, group] {
        // The position is searched for when the signal comes, as groups may have moved since. Only
        // the heading row shows the name, so only that row is reported.
        for (int g = 0; g < m_Entries.size(); ++g) {
            if (m_Entries.at(g)->group.Ptr() == group) {
                const QModelIndex at = index(firstRowOf(g), 0);
                emit dataChanged(at, at, {Qt::DisplayRole});
            }
        }
    });
    connect(group, &Contacts::IGroup::qValueChanged, this, [this, group] { replace(group); });
}

// A group whose q-value changed moves to its new place with its rows.
void SearchGroups::replace(Contacts::IGroup* group)
{
    for (int g = 0; g < m_Entries.size(); ++g) {
        if (m_Entries.at(g)->group.Ptr() != group)
            continue;
        const int first = firstRowOf(g);
        const int rows = rowsOf(g);
        beginRemoveRows(QModelIndex(), first, first + rows - 1);
        Entry* entry = m_Entries.takeAt(g);
        endRemoveRows();
        // The place is looked for while the entry is out of the list, so its own old position does
        // not count. With q-values 1, 2, 3 and the first changed to 5, the rest is 2, 3 and the
        // group goes to the end. Among equals it comes last.
        const int at = placeFor(group->getQValue(), false);
        const int to = firstRowOf(at);
        beginInsertRows(QModelIndex(), to, to + rows - 1);
        m_Entries.insert(at, entry);
        endInsertRows();
        return;
    }
}

void SearchGroups::removeGroup(Utils::SharedPointer<Contacts::IGroup> group)
{
    for (int g = 0; g < m_Entries.size(); ++g) {
        Entry* entry = m_Entries.at(g);
        if (entry->group != group)
            continue;
        const int first = firstRowOf(g);
        beginRemoveRows(QModelIndex(), first, first + rowsOf(g) - 1);
        m_Entries.removeAt(g);
        endRemoveRows();
        // The entry is already out of the list, so a hit here means another group still shows the
        // model and its signals are still needed.
        if (entry->model && groupOf(entry->model) < 0)
            entry->model->disconnect(this);
        // Without this, a group that is taken out and added again would be connected twice.
        if (entry->group)
            entry->group->disconnect(this);
        delete entry;
        return;
    }
}

bool SearchGroups::hasGroup(Utils::SharedPointer<Contacts::IGroup> group) const
{
    for (const Entry* entry : m_Entries)
        if (entry->group == group)
            return true;
    return false;
}

// Goes through the groups in list order. Rows whose object is not a contact are skipped, and a
// contact shown in two groups appears twice.
QList<Contacts::ContactPtr> SearchGroups::getContacts() const
{
    QList<Contacts::ContactPtr> contacts;
    for (const Entry* entry : m_Entries) {
        if (!entry->model)
            continue;
        for (int row = 0; row < entry->model->rowCount(); ++row) {
            QObject* item = entry->model->index(row, 0).data(Contacts::ContactListModel::ContactRole).value<QObject*>();
            if (auto* contact = qobject_cast<Contacts::IContact*>(item))
                contacts.append(contact);
        }
    }
    return contacts;
}

// Makes the same test as getContacts, but stops at the first contact found.
bool SearchGroups::hasContacts() const
{
    for (const Entry* entry : m_Entries) {
        if (!entry->model)
            continue;
        for (int row = 0; row < entry->model->rowCount(); ++row)
            if (qobject_cast<Contacts::IContact*>(entry->model->index(row, 0).data(Contacts::ContactListModel::ContactRole).value<QObject*>()))
                return true;
    }
    return false;
}

// Gives the first group that shows the model, or -1. A null model would match any group without
// one, so callers test for null first.
int SearchGroups::groupOf(const QAbstractItemModel* model) const
{
    for (int g = 0; g < m_Entries.size(); ++g)
        if (m_Entries.at(g)->model == model)
            return g;
    return -1;
}

// The index may equal the number of entries; the result is then the row after the last one, which
// is what an insert at the end needs.
int SearchGroups::firstRowOf(int group) const
{
    int row = 0;
    for (int g = 0; g < group; ++g)
        row += rowsOf(g);
    return row;
}

int SearchGroups::rowsOf(int group) const
{
    const Entry* entry = m_Entries.at(group);
    return 1 + (entry->model ? entry->model->rowCount() : 0);
}

// The model's changes become changes of its group's rows; moves and layout changes reset.
void SearchGroups::connectModel(QAbstractItemModel* model)
{
    // The group is looked up on each signal instead of being captured, because its index changes
    // when other groups come, go or move.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, model](const QModelIndex& parent, int first, int last) {
                const int g = groupOf(model);
                if (parent.isValid() || g < 0)
                    return;
                // The extra 1 skips the heading: if the group starts at row 4, model rows 0 and 1
                // become rows 5 and 6.
                const int base = firstRowOf(g) + 1;
                beginInsertRows(QModelIndex(), base + first, base + last);
            });
    // Tests the same conditions as the slot before the insert, since each endInsertRows needs its
    // beginInsertRows.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this, model](const QModelIndex& parent) {
        if (!parent.isValid() && groupOf(model) >= 0)
            endInsertRows();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, model](const QModelIndex& parent, int first, int last) {
                const int g = groupOf(model);
                if (parent.isValid() || g < 0)
                    return;
                // firstRowOf counts only the groups before this one, so the model's own row count
                // has no part in the shift.
                const int base = firstRowOf(g) + 1;
                beginRemoveRows(QModelIndex(), base + first, base + last);
            });
    // Pairs with the slot above in the same way as for inserts.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this, model](const QModelIndex& parent) {
        if (!parent.isValid() && groupOf(model) >= 0)
            endRemoveRows();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this, model](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles) {
                const int g = groupOf(model);
                if (from.parent().isValid() || g < 0)
                    return;
                const int base = firstRowOf(g) + 1;
                emit dataChanged(index(base + from.row(), 0), index(base + to.row(), 0), roles);
            });
    // From here on the model's signals come in pairs of before and after, and each pair must map
    // to one begin and one end of a reset.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { beginResetModel(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { endResetModel(); });
    connect(model, &QObject::destroyed, this, [this] {
        beginResetModel();
        for (Entry* entry : qAsConst(m_Entries))
            entry->model.clear();
        endResetModel();
    });
}

QModelIndex SearchGroups::index(int row, int column, const QModelIndex& parent) const
{
    // The list is flat, so an index under a parent is refused; no internal pointer is needed, as
    // the row alone identifies the item.
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex SearchGroups::parent(const QModelIndex&) const { return QModelIndex(); }

int SearchGroups::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    int rows = 0;
    for (int g = 0; g < m_Entries.size(); ++g)
        rows += rowsOf(g);
    return rows;
}

int SearchGroups::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant SearchGroups::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // Counts the row down group by group until it falls inside one. With groups of 2 and 3 model
    // rows, which take 3 and 4 flat rows, row 4 becomes 1 in the second group, and that is its
    // model row 0.
    int row = index.row();
    for (const Entry* entry : m_Entries) {
        const int rows = 1 + (entry->model ? entry->model->rowCount() : 0);
        if (row >= rows) {
            row -= rows;
            continue;
        }
        // The heading answers for the group itself and knows just these three roles.
        if (row == 0) {
            switch (role) {
            case ItemTypeRole:
                return int(Group);
            case ModelItemRole:
                return QVariant::fromValue<QObject*>(entry->group.Ptr());
            case Qt::DisplayRole:
                return entry->group ? entry->group->getName() : QString();
            default:
                return QVariant();
            }
        }
        // The model cannot be null here: a group without one has a single row, and that was
        // handled as the heading.
        const QModelIndex source = entry->model->index(row - 1, 0);
        if (role == ItemTypeRole) {
            // A type given by the model itself comes first; otherwise the row is a timeline item
            // or a contact, depending on whether it has an entry object.
            const QVariant own = source.data(ItemTypeRole);
            if (own.isValid())
                return own;
            return int(source.data(kEntryRole).value<QObject*>() ? Timeline : Contact);
        }
        if (role == ModelItemRole) {
            // Three sources are tried in order: the entry object, the row's own item, and last the
            // contact.
            if (QObject* entryObject = source.data(kEntryRole).value<QObject*>())
                return QVariant::fromValue(entryObject);
            // Models of other items (message hits) name their row's object themselves.
            if (QObject* own = source.data(ModelItemRole).value<QObject*>())
                return QVariant::fromValue(own);
            return source.data(Contacts::ContactListModel::ContactRole);
        }
        // Any other role goes to the item model as it is, so views can also read roles that
        // roleNames does not list.
        return source.data(role);
    }
    return QVariant();
}

QHash<int, QByteArray> SearchGroups::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ItemTypeRole, "itemType"}, {ModelItemRole, "modelItem"}};
}

} // namespace Models
} // namespace Zelq
