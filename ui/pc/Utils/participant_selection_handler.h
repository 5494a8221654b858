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

} // namespace Utils
