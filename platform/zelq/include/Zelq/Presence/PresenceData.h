#pragma once

#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Utils/Location/Info.h>

#include <QDateTime>

#include <QObject>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Presence {

// The presence and avatar of one contact.
class PresenceData : public QObject
{
    Q_OBJECT
    // For the views: the state as its number, and the contact's own status line.
    Q_PROPERTY(int state READ getStateNumber NOTIFY internalPresenceChanged)
    Q_PROPERTY(QString statusText READ getStatusText NOTIFY statusTextChanged)
public:
    explicit PresenceData(QObject* parent = nullptr);

    PresenceState::IMPState getState() const { return m_State; }
    int getStateNumber() const { return int(m_State); }
    PresenceState::IMPState internalPresence() const { return m_State; }
    QString getStatusText() const { return m_StatusText; }
    // Signed in with some state; appearing offline to others still counts.
    bool online() const
    {
        return m_State != PresenceState::Unknown && m_State != PresenceState::Pending
               && m_State != PresenceState::Offline;
    }
    // Capabilities of the contact's signed-in resources; the server lists one while the contact
    // is reachable and none while it is offline or unknown.
    QStringList getResourceCaps() const;
    // False until the server reported this contact's presence once.
    bool initialPresenceReceived() const { return m_InitialReceived; }

    // The contact's picture; null when the server has none.
    // Kept as an image so that presence works without a GUI application.
    QPixmap getAvatar() const { return m_Avatar.isNull() ? QPixmap() : QPixmap::fromImage(m_Avatar); }
    // The server delivered a picture (the contact list calls this).
    void setAvatar(const QImage& avatar);
    // The server reported the presence (the contact list calls this).
    void setReceived(int state, const QString& statusText);

    void setAvatar(const QPixmap& avatar) { setAvatar(avatar.toImage()); }
    // The user removes the own picture: the server is asked to drop it, and it goes here at once.
    void clearAvatar();
    // Where the picture came from (the server, the directory, a file); empty when unknown.
    QString getAvatarSource() const { return m_AvatarSource; }
    void setAvatarSource(const QString& source) { m_AvatarSource = source; }
    // The picture is also shown in calls with the contact.
    bool isCallAvatar() const { return m_CallAvatar; }
    void setCallAvatar(bool callAvatar) { m_CallAvatar = callAvatar; }
    // Names the picture's content, so that views reload it only when it changed; empty
    // without a picture.
    QString getAvatarId() const { return m_AvatarId; }

    // Values sent with the next advanced (personal-assistant) presence.
    QDateTime getExpirationTime() const { return m_ExpirationTime; }
    void setExpirationTime(const QDateTime& time) { m_ExpirationTime = time; }
    QString getTransferNumber() const { return m_TransferNumber; }
    void setTransferNumber(const QString& number);
    bool getSilentAlert() const { return m_SilentAlert; }
    void setSilentAlert(bool silent) { m_SilentAlert = silent; }
    bool getAlertMeFirst() const { return m_AlertMeFirst; }
    void setAlertMeFirst(bool first) { m_AlertMeFirst = first; }
    int getNumberOfRingsForAlerting() const { return m_NumberOfRings; }
    void setNumberOfRingsForAlerting(int rings) { m_NumberOfRings = rings; }
    // States in which the personal assistant handles the calls.
    static bool isPresencePAPresence(int state);

    // The location published with the own presence.
    Zelq::Utils::Location::Info getLocation() const { return m_Location; }
    void setLocation(const Zelq::Utils::Location::Info& location);

    // The address presence is asked for, where it is not the contact's chat address.
    QString getAddress() const { return m_Address; }
    void setAddress(const QString& address) { m_Address = address; }

public slots:
    // Publishes the own presence; it takes effect when the server confirms it.
    void publishInternalPresence(Zelq::Presence::PresenceState::IMPState state, bool manual,
                                 int duration);
    void setStatusText(const QString& text, bool manual);

signals:
    void internalPresenceChanged(Zelq::Presence::PresenceState::IMPState state);
    void statusTextChanged(const QString& text);
    void initialPresenceReceivedChanged();
    void transferNumberChanged(const QString& transferNumber);
    void locationChanged();

private:
    PresenceState::IMPState m_State = PresenceState::Offline;
    QString m_Address;
    QString m_StatusText;
    bool m_InitialReceived = false;
    QDateTime m_ExpirationTime;
    QString m_TransferNumber;
    bool m_SilentAlert = false;
    bool m_AlertMeFirst = false;
    int m_NumberOfRings = 0;
    Zelq::Utils::Location::Info m_Location;
    QImage m_Avatar;
    QString m_AvatarId;
    QString m_AvatarSource;
    bool m_CallAvatar = false;
};

} // namespace Presence
} // namespace Zelq
