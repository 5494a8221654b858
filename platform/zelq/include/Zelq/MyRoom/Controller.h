#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Simulation {
class SessionBuilder;
}
namespace MyRoom {

// The signed-in user's personal meeting room.
class Controller : public QObject
{
    Q_OBJECT
public:
    Controller(const QString& ownRoomChat, QObject* parent = nullptr);

    // The room's settings have arrived from the server.
    bool isReady() const { return m_Ready; }
    // Whether a chat identifier names the user's own room (letter case ignored).
    bool isMyRoomChat(const QString& chat) const;
    // Replaces the room's guest link (recorded as "myroom.resetGuestLink"); guestLinkReset follows.
    void resetGuestLink();
    // Asks for a guest invitation (recorded as "myroom.requestGuestInvitation");
    // invitationGenerated answers after a server round trip.
    void requestGuestInvitation();

public slots:
    // The user's preferences changed (changedByUser: through the preferences window).
    void preferencesChanged(bool changedByUser) { m_PreferencesChanges += changedByUser ? 1 : 0; }
    // Starts the personal room from the main window (recorded as "myroom.start").
    void startMyRoom(const QString& s);
    // A search hit's personal-room action follows the contact (recorded as
    // "myroom.syncContactMyRoomAction").
    void syncContactMyRoomAction(Zelq::Contacts::IContact* contact);

signals:
    void myRoomReady(bool ready);
    void invitationGenerated(const QString& from, const QString& guestUrl);
    void guestLinkReset();
    // The room's bridge numbers and PINs changed on the server.
    void conferenceDataChanged(const QString& bridgeId, const QString& dialinNumber,
                               const QString& conferenceId, const QString& moderatorCode,
                               const QString& securityPin);

private:
    friend class Simulation::SessionBuilder;
    void setReady(bool ready);
    void setConferenceData(const QVariantMap& data);

    QString m_OwnRoomChat;
    bool m_Ready = false;
    int m_PreferencesChanges = 0;
};

} // namespace MyRoom
} // namespace Zelq
