/*
 * Adds a stored set of contacts to a conversation on demand. Once abort() has cleared the
 * conversation, or the conversation has been destroyed, addParticipants() returns without adding
 * anyone or emitting participantsAdded().
 */
#include "Utils/delayed_add_participant.h"

#include <Zelq/Controllers/CommunicationSession.h>

namespace Utils {

DelayedAddParticipant::DelayedAddParticipant(Zelq::Controllers::CommunicationSession* conversation,
                                             const QString& ids, QObject* parent)
    : QObject(parent), m_Conversation(conversation), m_Ids(ids)
{
}

void DelayedAddParticipant::addParticipants()
{
    if (!m_Conversation)
        return;
    m_Conversation->addParticipants(m_Ids, QString());
    emit participantsAdded();
}

void DelayedAddParticipant::abort()
{
    m_Conversation.clear();
    m_Ids.clear();
    emit aborted();
}

} // namespace Utils
