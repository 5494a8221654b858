/*
 * Implements a group whose items come from the model given to setModel. Counts are read from that
 * model on demand, and its structural changes are passed on as itemsChanged, which tells receivers
 * to ask again. If the model is an ItemCountLimitFilter, the group also follows the source behind
 * it and offers expansion; with another model, or none, canFetchMore and isExpanded are false and
 * fetchMore and reset do nothing.
 */
#include <Zelq/Contacts/GroupImpl.h>

#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/ItemCountLimitFilter.h>

#include <QAbstractItemModel>

namespace Zelq {
namespace Contacts {

// The base is built with the contact list; a given parent then replaces whatever parent the base
// set.
GroupImpl::GroupImpl(int id, const Configuration::Config* config, Contacts* contacts, QObject* parent)
    : IGroup(id, QString(), contacts)
{
    Q_UNUSED(config)
    if (parent)
        setParent(parent);
}

void GroupImpl::setModel(QAbstractItemModel* model)
{
    if (model == m_Model)
        return;
    // The old connections go first, or a replaced model that lives on would still raise
    // itemsChanged here.
    for (const QMetaObject::Connection& connection : qAsConst(m_Followed))
        disconnect(connection);
    m_Followed.clear();
    m_Model = model;
    if (model) {
        followModel(model);
        // Rows beyond the limit change the unfiltered count without touching the shown rows.
        if (Models::ItemCountLimitFilter* limit = limitFilter()) {
            // A source change that also alters the shown rows can raise itemsChanged twice, once
            // from each model, so receivers must cope with repeats.
            followModel(limit->sourceModel());
            m_Followed << connect(limit, &Models::ItemCountLimitFilter::limitChanged, this, &IGroup::itemsChanged);
        }
    }
    // Sent for a null model too, as the counts then drop to 0.
    emit itemsChanged();
}

// Null is accepted because a limit filter may have no source yet. dataChanged is not followed, so
// a change inside a row raises nothing.
void GroupImpl::followModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    m_Followed << connect(model, &QAbstractItemModel::rowsInserted, this, &IGroup::itemsChanged)
               << connect(model, &QAbstractItemModel::rowsRemoved, this, &IGroup::itemsChanged)
               << connect(model, &QAbstractItemModel::modelReset, this, &IGroup::itemsChanged)
               << connect(model, &QAbstractItemModel::layoutChanged, this, &IGroup::itemsChanged);
}

void GroupImpl::setQValue(int qValue)
{
    if (qValue == m_QValue)
        return;
    m_QValue = qValue;
    emit qValueChanged();
}

// Null without a model or with one of another type; the methods that deal with the limit rest on
// this test.
Models::ItemCountLimitFilter* GroupImpl::limitFilter() const
{
    return qobject_cast<Models::ItemCountLimitFilter*>(m_Model.data());
}

int GroupImpl::itemCount() const { return m_Model ? m_Model->rowCount() : 0; }

// With 20 source rows of which 5 are shown, itemCount gives 5 and this gives 20. Without a limit
// filter or its source, both are the same.
int GroupImpl::unFilteredItemCount() const
{
    Models::ItemCountLimitFilter* limit = limitFilter();
    return limit && limit->sourceModel() ? limit->sourceModel()->rowCount() : itemCount();
}

bool GroupImpl::canFetchMore() const
{
    Models::ItemCountLimitFilter* limit = limitFilter();
    return limit && limit->isLimited();
}

bool GroupImpl::isExpanded() const
{
    Models::ItemCountLimitFilter* limit = limitFilter();
    return limit && limit->isExpanded();
}

// Can be lower than itemCount, as rows whose ContactRole holds no IContact are passed over. Walks
// the rows at each call, and under a limit sees just the shown ones.
int GroupImpl::contactCount() const
{
    if (!m_Model)
        return 0;
    int contacts = 0;
    for (int row = 0; row < m_Model->rowCount(); ++row) {
        QObject* item = m_Model->index(row, 0).data(ContactListModel::ContactRole).value<QObject*>();
        if (qobject_cast<IContact*>(item))
            ++contacts;
    }
    return contacts;
}

void GroupImpl::fetchMore()
{
    if (Models::ItemCountLimitFilter* limit = limitFilter())
        limit->showAll();
}

void GroupImpl::reset()
{
    if (Models::ItemCountLimitFilter* limit = limitFilter())
        limit->reset();
}

} // namespace Contacts
} // namespace Zelq
