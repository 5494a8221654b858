#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of a conversation's participant list: only participant rows (item type 3)
// can be selected, group headers cannot.
class ParticipantSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ParticipantItemType = 3 };

    ParticipantSelectionHandler(QAbstractItemModel* participants,
                                QItemSelectionModel* selectionModel, QObject* parent = nullptr);

    // The display names of the selected participants' contacts, joined by ", ".
    QString selectionAsString() const override;
    int getObjectRole() const override { return ModelItemRole; }
    bool isSelectable(const QModelIndex& index) const override;
};

} // namespace Utils
