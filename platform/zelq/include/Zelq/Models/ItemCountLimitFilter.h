#pragma once

#include <QSortFilterProxyModel>

namespace Zelq {
namespace Models {

// The first rows of its source, at most the limit.
class ItemCountLimitFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    ItemCountLimitFilter(QAbstractItemModel* source, int limit, QObject* parent = nullptr);

    int getLimit() const { return m_Limit; }

public slots:
    // Back to the limit it was made with.
    void reset();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const int m_InitialLimit;
    int m_Limit;
};

} // namespace Models
} // namespace Zelq
