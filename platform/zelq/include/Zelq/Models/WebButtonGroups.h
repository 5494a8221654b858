#pragma once

#include <QAbstractListModel>

namespace Zelq {
namespace Models {

// The groups of left-pane web buttons.
class WebButtonGroups : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit WebButtonGroups(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
} // namespace Zelq
