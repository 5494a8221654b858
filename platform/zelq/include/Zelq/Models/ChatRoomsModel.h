#pragma once

#include <QAbstractListModel>

namespace Zelq {
namespace Models {

// The chat rooms of the account.
class ChatRoomsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ChatRoomsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
} // namespace Zelq
