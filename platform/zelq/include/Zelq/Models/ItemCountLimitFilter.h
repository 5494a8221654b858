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
    // Some rows of the source are left out.
    bool isLimited() const;
    // The limit was lifted by showAll.
    bool isExpanded() const { return m_Limit != m_InitialLimit; }

public slots:
    // Back to the limit it was made with.
    void reset();
    // Every row of the source, until reset.
    void showAll();

signals:
    void limitChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const int m_InitialLimit;
    int m_Limit;
};

} // namespace Models
} // namespace Zelq
