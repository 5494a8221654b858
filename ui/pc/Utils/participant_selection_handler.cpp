#include "Utils/participant_selection_handler.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

namespace Utils {

namespace {
bool isParticipantRow(const QModelIndex& index)
{
    return index.isValid() && index.data(SelectionHandlerBase::ItemTypeRole).toInt() ==
                                  ParticipantSelectionHandler::ParticipantItemType;
}
} // namespace

ParticipantSelectionHandler::ParticipantSelectionHandler(QAbstractItemModel* participants,
                                                         QItemSelectionModel* selectionModel,
                                                         QObject* parent)
    : SelectionHandlerBase(participants, selectionModel, parent)
{
}

bool ParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return isParticipantRow(index);
}

QList<QObject*> ParticipantSelectionHandler::selectionAsParticipantsList() const { return getSelection(); }

PluvoMentionsParticipantSelectionHandler::PluvoMentionsParticipantSelectionHandler(
    QAbstractItemModel* participants, QItemSelectionModel* selectionModel, QObject* parent)
    : SelectionHandlerBase(participants, selectionModel, parent)
{
}

bool PluvoMentionsParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return isParticipantRow(index);
}

QObject* PluvoMentionsParticipantSelectionHandler::selectionAsContact() const
{
    const QList<QObject*> selection = getSelection();
    auto* participant =
        selection.isEmpty() ? nullptr : qobject_cast<Zelq::Data::CommsSessionParticipant*>(selection.first());
    return participant ? participant->getContact() : nullptr;
}

} // namespace Utils
