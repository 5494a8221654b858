/*
 * Emits an invitation link for a room, ending in a new random UUID written as 32 hex digits, with
 * nothing kept here to recognise it later. A server settings change is only recorded.
 */
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>

#include "Simulation/Parts.h"

#include <QUuid>

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppGuestHandler::XmppGuestHandler(QObject* parent) : QObject(parent) {}

void XmppGuestHandler::generateInvitation(const QString& room)
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    emit invitationGenerated(room, QStringLiteral("https://meet.invalid/g/") + token);
}

void XmppGuestHandler::onServerSettingsChanged()
{
    Simulation::recordRequest(QStringLiteral("guest.serverSettingsChanged"));
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
