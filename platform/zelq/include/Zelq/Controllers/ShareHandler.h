#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Controllers {

// Starts and stops the user's own share in a conversation.
class ShareHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner NOTIFY rolesChanged)
    Q_PROPERTY(bool isRoomOwner READ isRoomOwner NOTIFY rolesChanged)
    Q_PROPERTY(bool isParticipantShareEnabled READ isParticipantShareEnabled NOTIFY rolesChanged)
    Q_PROPERTY(bool isParticipantShareAvailable READ isParticipantShareAvailable NOTIFY rolesChanged)
public:
    enum Error { ErrNone = 0, ErrStart = 1, ErrConnect = 2, ErrInitiate = 3 };
    Q_ENUM(Error)

    explicit ShareHandler(QObject* parent = nullptr);

    static QString enumToString(Error error);
    // A start was asked and the share server has not answered yet.
    bool isActive() const { return m_Active; }

    // Recorded as "share.start" / "share.stop". The simulated share server then runs the
    // own Brix share of the handler's conversation on its chosen display, or ends it.
    void startShare();
    void stopShare();

    // Simulation: the share ended on an error.
    void stopOnError(Error error);

    // Who the user is in the conversation's share, and whether others may share.
    bool isSessionOwner() const { return m_SessionOwner; }
    bool isRoomOwner() const { return m_RoomOwner; }
    bool isParticipantShareEnabled() const { return m_ParticipantShareEnabled; }
    bool isParticipantShareAvailable() const { return m_ParticipantShareAvailable; }
    // Simulation: the share server's answer on the user's roles.
    void setRoles(bool sessionOwner, bool roomOwner, bool participantShareEnabled,
                  bool participantShareAvailable);

signals:
    void stoppedOnError(Zelq::Controllers::ShareHandler::Error error);
    void isActiveChanged();
    void rolesChanged();

protected:
    void setParticipantShare(bool enabled);

private:
    void setActive(bool active);

    bool m_Active = false;
    bool m_SessionOwner = false;
    bool m_RoomOwner = false;
    bool m_ParticipantShareEnabled = false;
    bool m_ParticipantShareAvailable = false;
};

} // namespace Controllers
} // namespace Zelq
