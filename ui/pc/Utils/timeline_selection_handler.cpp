/*
 * Decides which timeline rows can be selected and whether the selection holds an entry with new
 * communications.
 */
#include "Utils/timeline_selection_handler.h"

#include <Zelq/Models/TimelineEntry.h>

namespace Utils {

TimelineSelectionHandler::TimelineSelectionHandler(QAbstractItemModel* model,
                                                   QItemSelectionModel* selectionModel,
                                                   QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

bool TimelineSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // A row without data for this role converts to 0 and is therefore not selectable.
    const int itemType = index.data(ItemTypeRole).toInt();
    return itemType == 4 || itemType == 6;
}

bool TimelineSelectionHandler::selectionHasAnyMissedEntries() const
{
    for (QObject* object : getSelection()) {
        // Objects of another type cast to null and are passed over; the first match ends the
        // search.
        auto* entry = qobject_cast<Zelq::Models::TimelineEntry*>(object);
        if (entry && entry->hasNewComms())
            return true;
    }
    return false;
}

} // namespace Utils
