/*
 * Limits selection to rows of item type 3 and turns the first selected object into its contact.
 */
#include "Utils/pluvo_mentions_participant_selection_handler.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

namespace Utils {

PluvoMentionsParticipantSelectionHandler::PluvoMentionsParticipantSelectionHandler(
    QAbstractItemModel* participants, QItemSelectionModel* selectionModel, QObject* parent)
    : SelectionHandlerBase(participants, selectionModel, parent)
{
}

bool PluvoMentionsParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return index.isValid() && index.data(ItemTypeRole).toInt() == ParticipantItemType;
}

QObject* PluvoMentionsParticipantSelectionHandler::selectionAsContact() const
{
    const QList<QObject*> selection = getSelection();
    // Entries after the first are ignored. The cast yields null for an object of another type, so
    // that case ends as null just like an empty selection.
    auto* participant =
        selection.isEmpty() ? nullptr : qobject_cast<Zelq::Data::CommsSessionParticipant*>(selection.first());
    return participant ? participant->getContact() : nullptr;
}

} // namespace Utils
