/*
 * Runs screen sharing for the CommunicationSession that is the handler's parent. startShare sets
 * m_Active and schedules the server's answer, which runs the share if the flag is still set and
 * then clears it, so the flag covers the waiting time and not the whole share. The role flags are
 * kept separately and announced through rolesChanged, and BrixHandler adds a logged request for
 * changing participant sharing.
 */
#include <Zelq/Controllers/ShareHandler.h>

#include <Zelq/Controllers/BrixHandler.h>
#include <Zelq/Controllers/CrossLaunchShareHandler.h>

#include "Simulation/OwnShare.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Simulation/Timing.h>

#include <QGuiApplication>
#include <QMetaEnum>
#include <QScreen>

namespace Zelq {
namespace Controllers {

namespace {
// Gives null when the handler has no parent or its parent is another kind of object.
CommunicationSession* sessionOf(const QObject* handler)
{
    return qobject_cast<CommunicationSession*>(handler->parent());
}

QRect displayGeometry(int display)
{
    // Screens exist only under a QGuiApplication. With a plain QCoreApplication the list stays
    // empty instead of asking for them.
    const QList<QScreen*> screens = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                        ? QGuiApplication::screens()
                                        : QList<QScreen*>();
    // An index out of range falls back to the first screen: with two screens, display 5 gives
    // screen 0. With no screens the pointer is null and the fixed rectangle below is used.
    QScreen* screen = screens.value(display, screens.value(0));
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}
} // namespace

ShareHandler::ShareHandler(QObject* parent) : QObject(parent) {}

QString ShareHandler::enumToString(Error error)
{
    // valueToKey returns null for a number that has no enumerator.
    const char* key = QMetaEnum::fromType<Error>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QStringLiteral("Unknown");
}

void ShareHandler::startShare()
{
    // What the share server is asked to show: the chosen application or display.
    QVariantMap target;
    CommunicationSession* chosenIn = sessionOf(this);
    if (auto* chosen = chosenIn ? qobject_cast<Share::ShareBrix*>(chosenIn->getShare()) : nullptr) {
        // An application index of 0 or more takes precedence over the display. If there is no
        // session or no share, the target stays empty and the request is logged all the same.
        if (chosen->currentApplication() >= 0)
            target.insert(QStringLiteral("application"), chosen->currentApplication());
        else
            target.insert(QStringLiteral("display"), chosen->currentDisplay());
    }
    Simulation::recordRequest(QStringLiteral("share.start"), target);
    setActive(true);
    // The share server answers after a moment; a stop in between wins.
    Simulation::later(Simulation::timing().shareStart, this, [this] {
        // Session and share are looked up again rather than captured, since either may have gone
        // or changed during the delay. The display is also the one selected now, not the one
        // logged at the start.
        CommunicationSession* session = sessionOf(this);
        auto* share = session ? qobject_cast<Share::ShareBrix*>(session->getShare()) : nullptr;
        if (m_Active && share)
            Simulation::runOwnShare(session, displayGeometry(share->currentDisplay()));
        // After a stop the flag is already false, so this call then emits nothing.
        setActive(false);
    });
}

void ShareHandler::stopShare()
{
    Simulation::recordRequest(QStringLiteral("share.stop"));
    setActive(false);
    Simulation::endOwnShare(sessionOf(this), true);
}

// Unlike stopShare, this logs no request and does not call endOwnShare. The error is signalled
// even if the handler was not active.
void ShareHandler::stopOnError(Error error)
{
    setActive(false);
    emit stoppedOnError(error);
}

void ShareHandler::setActive(bool active)
{
    if (active == m_Active)
        return;
    m_Active = active;
    emit isActiveChanged();
}

void ShareHandler::setRoles(bool sessionOwner, bool roomOwner, bool participantShareEnabled,
                            bool participantShareAvailable)
{
    m_SessionOwner = sessionOwner;
    m_RoomOwner = roomOwner;
    m_ParticipantShareEnabled = participantShareEnabled;
    m_ParticipantShareAvailable = participantShareAvailable;
    // Emitted on every call, even if no role changed, whereas setParticipantShare stays silent
    // when the value is the same.
    emit rolesChanged();
}

void ShareHandler::setParticipantShare(bool enabled)
{
    if (enabled == m_ParticipantShareEnabled)
        return;
    m_ParticipantShareEnabled = enabled;
    emit rolesChanged();
}

BrixHandler::BrixHandler(QObject* parent) : ShareHandler(parent) {}

void BrixHandler::setParticipantShareEnabled(bool enabled)
{
    // The request is logged before the value is compared, so repeating the current setting is
    // still recorded.
    Simulation::recordRequest(QStringLiteral("share.setParticipantShareEnabled"),
                              {{QStringLiteral("enabled"), enabled}});
    setParticipantShare(enabled);
}

CrossLaunchShareHandler::CrossLaunchShareHandler(QObject* parent) : ShareHandler(parent) {}

} // namespace Controllers
} // namespace Zelq
