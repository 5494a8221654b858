/*
 * Narrows the base class's selection to participant rows and hands the selected objects out as a
 * list.
 */
#include "Utils/participant_selection_handler.h"

namespace Utils {

ParticipantSelectionHandler::ParticipantSelectionHandler(QAbstractItemModel* participants,
                                                         QItemSelectionModel* selectionModel,
                                                         QObject* parent)
    : SelectionHandlerBase(participants, selectionModel, parent)
{
}

bool ParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // An invalid index is turned away first, before its data is read; group headers fail the type
    // test.
    return index.isValid() && index.data(ItemTypeRole).toInt() == ParticipantItemType;
}

QList<QObject*> ParticipantSelectionHandler::selectionAsParticipantsList() const { return getSelection(); }

} // namespace Utils
