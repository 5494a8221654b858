#pragma once

#include <QAbstractListModel>

namespace Utils {
namespace Search {

// The pages of search results.
class SearchPagesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Page { Messages = 0, Spaces = 1, Contacts = 2, Calls = 3, Files = 4, NoPage = 5 };
    Q_ENUM(Page)

    explicit SearchPagesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Search
} // namespace Utils
