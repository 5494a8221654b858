#include <Zelq/Models/TimelineFilter.h>

#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>

namespace Zelq {
namespace Models {

TimelineFilter::TimelineFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
}

void TimelineFilter::resetFilter(int entryType)
{
    m_EntryType = entryType;
    invalidateFilter();
}

void TimelineFilter::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    QSortFilterProxyModel::setSourceModel(source);
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    auto* entry = qobject_cast<TimelineEntry*>(index.data(Timeline::EntryRole).value<QObject*>());
    if (!entry)
        return false;
    int type = entry->getType();
    if (type == TimelineEntry::MultiContactChat)
        type = TimelineEntry::Chat;
    if (type != m_EntryType)
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

} // namespace Models
} // namespace Zelq
