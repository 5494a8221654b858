#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace Zelq {
namespace Models {

// A proxy narrowed by a typed search text: the rows whose filter column (filterKeyColumn,
// filterRole) contains the text as it is, in the filter's case sensitivity. A new text filters
// the rows again as a whole, in one reset: the proxy's own row-by-row update would move its
// whole row map once for every run of rows that comes or goes.
class SearchTextFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QString searchText() const { return m_SearchText; }
    void setSearchText(const QString& text)
    {
        if (text == m_SearchText)
            return;
        // The proxy drops its row map when it is reset and builds it again on the next read.
        beginResetModel();
        m_SearchText = text;
        endResetModel();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        if (!m_SearchText.isEmpty()) {
            const int column = qMax(filterKeyColumn(), 0);
            const QString text =
                sourceModel()->index(sourceRow, column, sourceParent).data(filterRole()).toString();
            if (!text.contains(m_SearchText, filterCaseSensitivity()))
                return false;
        }
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }

private:
    QString m_SearchText;
};

} // namespace Models
} // namespace Zelq
