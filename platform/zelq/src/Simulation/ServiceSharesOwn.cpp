// The control object's operations for the user's own Brix share and its room.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/OwnShare.h"
#include "Simulation/ShareServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBrix.h>

#include <QGuiApplication>
#include <QScreen>

namespace Zelq {
namespace Simulation {

namespace {
using Controllers::CommunicationSession;

// Walks the open conversations and returns the first whose JID equals the text exactly. A missing
// client, session or controller gives null, just like an unknown JID.
CommunicationSession* conversationOf(Client* client, const QString& jid)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (controller) {
        for (CommunicationSession* conversation : controller->getSessions())
            if (conversation->jid() == jid)
                return conversation;
    }
    return nullptr;
}

// The cast makes this null for a conversation that shares by another kind of share, as well as for
// an unknown conversation. The op text only names the calling operation in the log.
Share::ShareBrix* brixShareOf(Client* client, const QString& jid, const char* op)
{
    CommunicationSession* conversation = conversationOf(client, jid);
    auto* share = conversation ? qobject_cast<Share::ShareBrix*>(conversation->getShare()) : nullptr;
    if (!share)
        KWO_LOG(4) << "Zelq: " << op << ": no Brix share in " << jid;
    return share;
}

QRect firstScreen()
{
    // primaryScreen() belongs to a GUI application, so the cast first finds out whether one is
    // running. Under a plain QCoreApplication, or with no screen, a rectangle of 1920 by 1080 at
    // the origin is used.
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}
} // namespace

void Service::startOwnShare(const QString& conversation)
{
    // The conversation must hold a Brix share already; this runs that share on the first screen
    // and does not create one.
    if (brixShareOf(client(), conversation, "startOwnShare"))
        runOwnShare(conversationOf(client(), conversation), firstScreen());
    applied("startOwnShare");
}

void Service::pauseOwnShare(const QString& conversation)
{
    if (brixShareOf(client(), conversation, "pauseOwnShare"))
        m_ShareServer->pauseOwnShare(conversation);
    applied("pauseOwnShare");
}

void Service::stopOwnShare(const QString& conversation)
{
    // Does nothing but log when no Brix share is found, so a second stop after the share has gone
    // is harmless to the conversation.
    if (brixShareOf(client(), conversation, "stopOwnShare"))
        endOwnShare(conversationOf(client(), conversation));
    applied("stopOwnShare");
}

void Service::setShareRoles(const QString& conversation, const QVariantMap& roles)
{
    // Roles need only the conversation, not a Brix share in it, hence the different look-up and
    // the separate message.
    if (conversationOf(client(), conversation))
        m_ShareServer->setShareRoles(conversation, roles);
    else
        KWO_LOG(4) << "Zelq: setShareRoles: no conversation " << conversation;
    applied("setShareRoles");
}

void Service::warnRoomClosing(const QString& conversation, uint seconds)
{
    if (brixShareOf(client(), conversation, "warnRoomClosing"))
        m_ShareServer->warnRoomClosing(conversation, seconds);
    applied("warnRoomClosing");
}

void Service::closeShareRoom(const QString& conversation)
{
    if (Share::ShareBrix* share = brixShareOf(client(), conversation, "closeShareRoom")) {
        // The room is closed first and the share ended afterwards. An owner ends the own share
        // locally; for a participant the conversation server stops it. The share pointer is read
        // after closeRoom(), so the share has to outlive that call.
        m_ShareServer->closeRoom(conversation);
        if (share->isOwner())
            endOwnShare(conversationOf(client(), conversation));
        else
            m_ConversationServer->stopBrixShare(conversation);
    }
    applied("closeShareRoom");
}

void Service::joinShareWhilePreparing(const QString& conversation)
{
    if (brixShareOf(client(), conversation, "joinShareWhilePreparing"))
        m_ShareServer->joinWhilePreparing(conversation);
    applied("joinShareWhilePreparing");
}

void Service::setShareConnectionState(const QString& conversation, int state)
{
    // The state is passed on as a plain number, with no range check at this point.
    if (brixShareOf(client(), conversation, "setShareConnectionState"))
        m_ShareServer->setShareConnectionState(conversation, state);
    applied("setShareConnectionState");
}

void Service::changeSharer(const QString& conversation, const QString& oldSharer, const QString& newSharer)
{
    if (brixShareOf(client(), conversation, "changeSharer"))
        m_ShareServer->changeSharer(conversation, oldSharer, newSharer);
    applied("changeSharer");
}

} // namespace Simulation
} // namespace Zelq
