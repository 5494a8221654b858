/*
 * Lists what can be done with one conversation as rows of text, icon and action number. The
 * constructor picks the rows once from the conversation's type, and they stay fixed afterwards.
 * Texts are not stored: text() reads the conversation's state on each call, and the change signals
 * connected in the constructor lead to textChanged(), which makes views ask again.
 */
#include "Models/pluvo_space_actions_model.h"

#include "Utils/connect_check.h"

#include <Zelq/PluvoConversation.h>

namespace Models {

PluvoSpaceActionsModel::PluvoSpaceActionsModel(Zelq::PluvoConversation* conversation, QObject* parent)
    : QAbstractListModel(parent), m_Conversation(conversation)
{
    // Without a conversation the list stays empty and nothing is connected.
    if (!conversation)
        return;
    if (conversation->getType() == Zelq::PluvoConversation::One2One)
        m_Actions = {SetAsFavorites, Notifications};
    else
        m_Actions = {SetAsFavorites, EditSpaceSettings, Notifications, LeaveSpace};
    CHECKED_CONNECT(conversation, &Zelq::PluvoConversation::favoriteChanged, this,
                    [this] { textChanged(SetAsFavorites); });
    CHECKED_CONNECT(conversation, &Zelq::PluvoConversation::mutedChanged, this,
                    [this] { textChanged(Notifications); });
}

int PluvoSpaceActionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Actions.size();
}

QVariant PluvoSpaceActionsModel::data(const QModelIndex& index, int role) const
{
    // Also keeps index.row() inside m_Actions, which at() below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const SpaceAction action = m_Actions.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(action);
    case Qt::DecorationRole:
        switch (action) {
        case SetAsFavorites:
            return QStringLiteral("windows/Pluvo/space_favorite.png");
        case EditSpaceSettings:
            return QStringLiteral("windows/Pluvo/space_edit.png");
        case Notifications:
            return QStringLiteral("windows/Pluvo/space_notifications.png");
        case LeaveSpace:
            return QStringLiteral("windows/Pluvo/space_leave.png");
        }
        return QVariant();
    case SpaceTypeRole:
        // The action, not the row: in a one-to-one conversation Notifications is row 1 but gives
        // 2.
        return int(action);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PluvoSpaceActionsModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {Qt::DecorationRole, "decoration"}, {SpaceTypeRole, "spaceType"}};
}

QString PluvoSpaceActionsModel::text(SpaceAction action) const
{
    // The guarded pointer turns null if the conversation goes before the model; all three flags
    // are then false, and the texts fall back to "Set as Favorite" and "Mute Notifications".
    const bool favorite = m_Conversation && m_Conversation->isFavorite();
    const bool muted = m_Conversation && m_Conversation->isMuted();
    const bool space = m_Conversation && m_Conversation->getType() != Zelq::PluvoConversation::One2One;
    switch (action) {
    case SetAsFavorites:
        return favorite ? tr("Remove from Favorites") : tr("Set as Favorite");
    case EditSpaceSettings:
        return tr("Edit Space Settings");
    case Notifications:
        if (space)
            return tr("Notifications");
        return muted ? tr("Unmute Notifications") : tr("Mute Notifications");
    case LeaveSpace:
        return tr("Leave Space");
    }
    return QString();
}

void PluvoSpaceActionsModel::textChanged(SpaceAction action)
{
    // An action that is not offered gives -1 and signals nothing. Only the display role is
    // announced, as icon and kind stay the same for a row.
    const int row = m_Actions.indexOf(action);
    if (row >= 0)
        emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}

} // namespace Models
