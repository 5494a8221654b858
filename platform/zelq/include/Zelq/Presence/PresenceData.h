#pragma once

#include <Zelq/Presence/PresenceState.h>

#include <QObject>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace Zelq {
namespace Presence {

// The presence and avatar of one contact.
class PresenceData : public QObject
{
    Q_OBJECT
public:
    explicit PresenceData(QObject* parent = nullptr);

    PresenceState::IMPState getState() const { return m_State; }
    PresenceState::IMPState internalPresence() const { return m_State; }
    QString getStatusText() const { return m_StatusText; }
    // False until the server reported this contact's presence once.
    bool initialPresenceReceived() const { return m_InitialReceived; }

    // The contact's picture; null when the server has none.
    // Kept as an image so that presence works without a GUI application.
    QPixmap getAvatar() const { return m_Avatar.isNull() ? QPixmap() : QPixmap::fromImage(m_Avatar); }
    // The server delivered a picture (the contact list calls this).
    void setAvatar(const QImage& avatar) { m_Avatar = avatar; }
    // The server reported the presence (the contact list calls this).
    void setReceived(int state, const QString& statusText);

public slots:
    // Publishes the own presence; it takes effect when the server confirms it.
    void publishInternalPresence(Zelq::Presence::PresenceState::IMPState state, bool manual,
                                 int duration);
    void setStatusText(const QString& text, bool manual);

signals:
    void internalPresenceChanged(Zelq::Presence::PresenceState::IMPState state);
    void statusTextChanged(const QString& text);
    void initialPresenceReceivedChanged();

private:
    PresenceState::IMPState m_State = PresenceState::Offline;
    QString m_StatusText;
    bool m_InitialReceived = false;
    QImage m_Avatar;
};

} // namespace Presence
} // namespace Zelq
