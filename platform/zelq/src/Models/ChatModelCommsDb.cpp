/*
 * Sets up a chat model for one conversation, whose id is looked up in the comms database and is
 * empty without one, and reads the loaded time span from its outer rows.
 */
#include <Zelq/Models/ChatModelCommsDb.h>

#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/Smileys.h>

namespace Zelq {
namespace Models {

ChatModelCommsDb::ChatModelCommsDb(Databases::Comms* commsDb, Communications::MessageRetentionHandler*,
                                   const Smileys* smileys, int contextId, bool, QObject* parent)
    : ChatModel(commsDb ? commsDb->conversationOf(contextId) : QString(), parent)
    , m_Smileys(smileys)
    , m_ContextId(contextId)
{
}

const Smileys* ChatModelCommsDb::getSmileys() const { return m_Smileys.data(); }

QPair<QDateTime, QDateTime> ChatModelCommsDb::getLastLoadedTimeRange() const
{
    // With no rows there are no ends to read, so both times come back invalid.
    if (rowCount() == 0)
        return {};
    return {index(0).data(UtcTimeRole).toDateTime(), index(rowCount() - 1).data(UtcTimeRole).toDateTime()};
}

} // namespace Models
} // namespace Zelq
