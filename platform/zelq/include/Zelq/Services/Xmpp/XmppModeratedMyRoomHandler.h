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

    // Asks the server for the room's settings: serverSettingsReady after a round trip;
    // recorded as "moderatedRoom.readServerSettings".
    void readModeratedMyRoomServerSettings();

signals:
    void serverSettingsReady();

private:
    bool m_Enabled = true;
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
