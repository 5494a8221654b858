#pragma once

#include <QAbstractListModel>

namespace Utils {
namespace Search {

// The pages of search results.
class SearchPagesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SearchPagesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Search
} // namespace Utils
