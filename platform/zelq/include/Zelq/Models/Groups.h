/*
 * Declares a flat list model of contact groups that overrides only row count and data, so Qt's
 * default role names apply.
 */
#pragma once

#include <QAbstractListModel>

namespace Zelq {
namespace Models {

// The contact groups.
class Groups : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit Groups(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
} // namespace Zelq
