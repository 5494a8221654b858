#pragma once

#include <QObject>

namespace Zelq {
namespace Services {
namespace Xmpp {

// Admission of joiners to the user's moderated personal room.
class XmppModeratedMyRoomHandler : public QObject
{
    Q_OBJECT
public:
    explicit XmppModeratedMyRoomHandler(QObject* parent = nullptr);

    bool isModeratedRoomFeatureEnabled() const { return m_Enabled; }
    // Simulation: the server's switch of the feature.
    void setModeratedRoomFeatureEnabled(bool enabled) { m_Enabled = enabled; }

    // Asks the server for the room's settings (recorded as "moderatedRoom.readServerSettings");
    // serverSettingsReady follows their arrival.
    void readModeratedMyRoomServerSettings();
    // Simulation: the server's settings arrive.
    void receiveServerSettings(bool allLocked, bool guestLocked);

    // Who must ask to be let into the room: everybody, or only guests; neither when the
    // room lets everybody in.
    bool allRequiresApproval() const { return m_AllLocked; }
    bool guestRequiresApproval() const { return m_GuestLocked; }

public slots:
    // The room's admission rule; each recorded as "moderatedRoom.setGuestJoinLocked",
    // "moderatedRoom.setAllJoinLocked" or "moderatedRoom.setNoOneJoinLocked".
    void setGuestJoinLocked();
    void setAllJoinLocked();
    void setNoOneJoinLocked();

signals:
    void serverSettingsReady();

private:
    bool m_Enabled = true;
    bool m_AllLocked = false;
    bool m_GuestLocked = false;
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
