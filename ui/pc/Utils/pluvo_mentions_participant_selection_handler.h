#pragma once

#include "Utils/selection_handler_base.h"

namespace Utils {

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
