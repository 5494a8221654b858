#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Services {
namespace Xmpp {

// Guest access to the user's room; exists only when the account has it.
class XmppGuestHandler : public QObject
{
    Q_OBJECT
public:
    explicit XmppGuestHandler(QObject* parent = nullptr);

    // Simulation: a new guest link "https://meet.invalid/g/<random>" for the room.
    void generateInvitation(const QString& room);
    // The server's settings switch the guest actions.
    void setFeatureActionsEnabled(bool enabled) { emit enableFeatureActions(enabled); }

public slots:
    // The room's server settings changed; recorded as "guest.serverSettingsChanged".
    void onServerSettingsChanged();

signals:
    void invitationGenerated(const QString& room, const QString& invitation);
    void enableFeatureActions(bool enabled);
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
