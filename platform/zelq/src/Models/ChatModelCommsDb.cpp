#include <Zelq/Models/ChatModelCommsDb.h>

#include <Zelq/Databases/Comms.h>

namespace Zelq {
namespace Models {

ChatModelCommsDb::ChatModelCommsDb(Databases::Comms* commsDb, Communications::MessageRetentionHandler*,
                                   const Smileys*, int contextId, bool, QObject* parent)
    : ChatModel(commsDb ? commsDb->conversationOf(contextId) : QString(), parent), m_ContextId(contextId)
{
}

} // namespace Models
} // namespace Zelq
