#pragma once

#include <Zelq/Controllers/ChatError.h>
#include <Zelq/Controllers/ChatInterface.h>

namespace Zelq {
namespace Controllers {

// A chat carried over XMPP: one-to-one or a multi-user room.
class XmppChat : public ChatInterface
{
    Q_OBJECT
public:
    // The chat is being made as a new room whose configuration is still to be accepted.
    static constexpr int KCreateMode = 4;

    XmppChat(const QString& conversation, int type, QObject* parent = nullptr);

    QString getJid() const { return getChatId(); }
    virtual int state() const { return m_State; }
    // Simulation: the room is new and waits for its configuration.
    void setState(int state) { m_State = state; }
    // Simulation: joining the room failed.
    void reportAuthorizationFailed(ChatError::ChatRoomJoinError error);

signals:
    void authorizationFailed(const QString& roomJid, Zelq::Controllers::ChatError::ChatRoomJoinError error);
    // A file the user picked has a type the server refuses.
    void ftRejectedByExtension();
    // The server let the user into the room after a password.
    void roomEntered();

private:
    int m_State = 0;
};

} // namespace Controllers
} // namespace Zelq
