#pragma once

#include <QAbstractListModel>

namespace Zelq {
namespace Sessions {

// Rows are the sub-sessions of the current session.
class SessionModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SessionModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Sessions
} // namespace Zelq
