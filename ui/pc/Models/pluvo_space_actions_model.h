#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Zelq {
class PluvoConversation;
}

namespace Models {

// The actions of a cloud conversation's popover, one row each: its text (display), the
// branded image of its icon (decoration) and its kind (spaceType). A space offers all four;
// a one-to-one conversation has no picture or name of its own and cannot be left. The texts
// follow the conversation's favourite and muted state.
class PluvoSpaceActionsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum SpaceAction { SetAsFavorites = 0, EditSpaceSettings, Notifications, LeaveSpace };
    Q_ENUM(SpaceAction)
    enum Roles { SpaceTypeRole = Qt::UserRole + 1 };

    explicit PluvoSpaceActionsModel(Zelq::PluvoConversation* conversation, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString text(SpaceAction action) const;
    void textChanged(SpaceAction action);

    QPointer<Zelq::PluvoConversation> m_Conversation;
    QList<SpaceAction> m_Actions;
};

} // namespace Models
