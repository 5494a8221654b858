#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

// The selection of the active-conversations list.
class ActiveSelectionHandler : public SelectionHandlerBase
{
    Q_OBJECT
public:
    enum { ObjectRole = 347, SelectableItemType = 2 };

    ActiveSelectionHandler(QAbstractItemModel* model, QItemSelectionModel* selectionModel,
                           QObject* parent = nullptr);

    // Contact ids of the selected conversations, joined by ",".
    QString selectionAsString() const override;
    int getObjectRole() const override { return ObjectRole; }
    bool isSelectable(const QModelIndex& index) const override;

    Q_INVOKABLE QList<QObject*> selectionAsContacts() const;

public slots:
    // Selects the top conversation when it holds a connected call.
    void activeSelectionSessionLookup();
};

} // namespace Utils
