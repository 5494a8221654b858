#pragma once

#include <Zelq/Models/ChatModel.h>

#include <QDateTime>
#include <QPair>
#include <QPointer>

namespace Zelq {
namespace Communications {
class MessageRetentionHandler;
}
namespace Databases {
class Comms;
}
namespace Models {
class Smileys;

// The stored history of one conversation context of the chat store; no rows for -1.
class ChatModelCommsDb : public ChatModel
{
    Q_OBJECT
public:
    // retention and smileys may be null; the flag is the core's own.
    ChatModelCommsDb(Databases::Comms* commsDb, Communications::MessageRetentionHandler* retention,
                     const Smileys* smileys, int contextId, bool flag, QObject* parent);

    int getContextId() const { return m_ContextId; }
    // The smiley table it was made with; null once that table is gone.
    const Smileys* getSmileys() const;
    // UTC times of the oldest and the newest loaded message; both null without rows.
    QPair<QDateTime, QDateTime> getLastLoadedTimeRange() const;

private:
    QPointer<const Smileys> m_Smileys;
    int m_ContextId;
};

} // namespace Models
} // namespace Zelq
