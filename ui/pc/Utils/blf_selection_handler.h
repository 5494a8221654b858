#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of the busy-lamp list; a drag carries the selected contacts' ids.
class BlfSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ObjectRole = 333, SelectableItemType = 1 };

    BlfSelectionHandler(QAbstractItemModel* selectionHelper, QItemSelectionModel* selectionModel,
                        QObject* parent = nullptr);

    // The selected contacts' ids in selection order, joined by ","; empty without any.
    QString selectionAsString() const override;
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;
};

} // namespace Utils
