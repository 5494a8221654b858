/*
 * Shows just the first rows of a source model, up to a limit that showAll lifts and reset
 * restores. Both refilter first and then send limitChanged, so listeners see the new row count.
 */
#include <Zelq/Models/ItemCountLimitFilter.h>

#include <limits>

namespace Zelq {
namespace Models {

ItemCountLimitFilter::ItemCountLimitFilter(QAbstractItemModel* source, int limit, QObject* parent)
    : QSortFilterProxyModel(parent), m_InitialLimit(limit), m_Limit(limit)
{
    // Rows are counted by their place in the source: a row inserted above moves another out.
    setDynamicSortFilter(true);
    setSourceModel(source);
    // On an insert the proxy tests only the new rows, so the others need a full pass: with limit
    // 3, a row inserted at 0 turns old row 2 into row 3, which must go.
    auto refilter = [this] { invalidateFilter(); };
    if (source) {
        connect(source, &QAbstractItemModel::rowsInserted, this, refilter);
        connect(source, &QAbstractItemModel::rowsRemoved, this, refilter);
        connect(source, &QAbstractItemModel::rowsMoved, this, refilter);
    }
}

void ItemCountLimitFilter::reset()
{
    if (m_Limit == m_InitialLimit)
        return;
    m_Limit = m_InitialLimit;
    invalidateFilter();
    emit limitChanged();
}

void ItemCountLimitFilter::showAll()
{
    if (m_Limit == std::numeric_limits<int>::max())
        return;
    m_Limit = std::numeric_limits<int>::max();
    invalidateFilter();
    emit limitChanged();
}

bool ItemCountLimitFilter::isLimited() const
{
    // A source with no more rows than the limit does not count as limited.
    return sourceModel() && rowCount() < sourceModel()->rowCount();
}

bool ItemCountLimitFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Limit 3 lets source rows 0 to 2 through; child rows are not counted.
    return sourceParent.isValid() || sourceRow < m_Limit;
}

} // namespace Models
} // namespace Zelq
