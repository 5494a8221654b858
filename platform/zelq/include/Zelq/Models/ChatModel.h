#pragma once

#include <QAbstractItemModel>

namespace Zelq {
namespace Models {

// The messages of one chat.
class ChatModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ChatModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
} // namespace Zelq
