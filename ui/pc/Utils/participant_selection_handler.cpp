#include "Utils/participant_selection_handler.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QStringList>

namespace Utils {

ParticipantSelectionHandler::ParticipantSelectionHandler(QAbstractItemModel* participants,
                                                         QItemSelectionModel* selectionModel,
                                                         QObject* parent)
    : SelectionHandlerBase(participants, selectionModel, parent)
{
}

QString ParticipantSelectionHandler::selectionAsString() const
{
    QStringList names;
    for (QObject* object : getSelection()) {
        auto* participant = qobject_cast<Zelq::Data::CommsSessionParticipant*>(object);
        Zelq::Contacts::IContact* contact = participant ? participant->getContact() : nullptr;
        if (contact)
            names.append(contact->getDisplayName());
    }
    return names.join(QStringLiteral(", "));
}

bool ParticipantSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return index.isValid() && index.data(ItemTypeRole).toInt() == ParticipantItemType;
}

} // namespace Utils
