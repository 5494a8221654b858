#pragma once

#include <QAbstractListModel>

namespace Models {

// The conversations shown as tabs.
class TabbedCommunicationsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TabbedCommunicationsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
