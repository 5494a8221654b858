#pragma once

#include <QAbstractListModel>

namespace Models {

// The buttons of the main window's left pane.
class LeftPaneButtonsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum ActiveViewType {
        PluvoHome = 0,
        Contacts = 1,
        Rooms = 2,
        CallHistory = 3,
        ChatHistory = 4,
        Dialpad = 5,
        Directory = 6,
        Web = 7,
        Vesto = 8,
        Settings = 9
    };
    Q_ENUM(ActiveViewType)

    explicit LeftPaneButtonsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Models
