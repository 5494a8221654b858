#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of a conversation's participant list: only participant rows (item type 3)
// can be selected, group headers cannot.
class ParticipantSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ParticipantItemType = 3, ObjectRole = 335 };

    ParticipantSelectionHandler(QAbstractItemModel* participants,
                                QItemSelectionModel* selectionModel, QObject* parent = nullptr);

    // Participants have no text form; menus take the list instead.
    QString selectionAsString() const override { return QString(); }
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;

    // The selected participants, for the participant menu and views.
    Q_INVOKABLE QList<QObject*> selectionAsParticipantsList() const;
};

// The selection of the chat input's mention list: the participant picked to be mentioned.
class PluvoMentionsParticipantSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ParticipantItemType = 3, ObjectRole = 335 };

    PluvoMentionsParticipantSelectionHandler(QAbstractItemModel* participants,
                                             QItemSelectionModel* selectionModel,
                                             QObject* parent = nullptr);

    QString selectionAsString() const override { return QString(); }
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;

    // The contact of the first selected participant; null without one.
    Q_INVOKABLE QObject* selectionAsContact() const;
};

} // namespace Utils
