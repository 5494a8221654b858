/*
 * Adapts SelectionHandlerBase to timeline lists by overriding its object role, its test for
 * selectable rows and its text form.
 */
#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of a history or conversation list.
class TimelineSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ObjectRole = 350 };

    TimelineSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                             QObject* parent = nullptr);

    // Empty whatever is selected, so this handler offers no text form.
    QString selectionAsString() const override { return QString(); }
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;

    Q_INVOKABLE bool selectionHasAnyMissedEntries() const;
};

} // namespace Utils
