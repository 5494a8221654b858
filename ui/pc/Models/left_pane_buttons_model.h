#pragma once

#include <QAbstractListModel>

namespace Models {

// The buttons of the main window's left pane.
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit LeftPaneButtonsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
