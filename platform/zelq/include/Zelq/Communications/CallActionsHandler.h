#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Communications {

// The conference call's actions on its participants: dismiss, mute, lock. The conference
// checks the user's standing itself: only the conversation's owner or a moderator of its
// room may act on others; a request it refuses is recorded and changes nothing.
class CallActionsHandler : public QObject
{
    Q_OBJECT
public:
    explicit CallActionsHandler(Controllers::CommunicationSession* conversation, QObject* parent = nullptr);

    // Recorded as "call.dismissParticipants" (the participants' names); after the server's
    // answer each participant other than the user leaves, dismissed.
    void dismissParticipants(const QList<Data::CommsSessionParticipant*>& participants);
    // Recorded as "call.muteParticipants" (names, unmute). The user may always mute or
    // unmute themself.
    void muteParticipants(const QList<Data::CommsSessionParticipant*>& participants, bool unmute);
    // Recorded as "call.setConferenceLocked"; a running conference becomes (un)locked.
    void setConferenceLocked(bool locked);

private:
    bool mayModerate() const;

    QPointer<Controllers::CommunicationSession> m_Conversation;
};

} // namespace Communications
} // namespace Zelq
