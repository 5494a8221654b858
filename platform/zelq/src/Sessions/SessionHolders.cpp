/*
 * Gathers small parts around the session: Lync settings, starting the personal room, the BLF and
 * message-waiting holders, and several getters of the session manager. The holders keep simple
 * values and announce changes by signal. BlfHolder joins two independent facts, available and
 * ready, and its signal reports true only when both hold.
 */
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/MessageWaitingHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include "Sessions/SessionManagerBase_p.h"
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

#include <QJsonObject>

namespace Zelq {
namespace Controllers {

void LyncController::SetCallActionType(Zelq::Actions::Action::Id id)
{
    m_CallActionType = id;
}

void LyncController::enableLyncUISetting(bool enabled)
{
    Simulation::recordRequest(QStringLiteral("lync.enableUISetting"), {{QStringLiteral("enabled"), enabled}});
}

} // namespace Controllers

namespace MyRoom {

// The request is recorded even if nothing can start; the room needs a server, an account and a
// known own room chat.
void Controller::startMyRoom(const QString& s)
{
    Simulation::recordRequest(QStringLiteral("myroom.start"), {{QStringLiteral("s"), s}});
    Simulation::ConversationServer* server = Simulation::conversationServer();
    const Simulation::AccountModel* account = Simulation::account();
    if (!server || !account || m_OwnRoomChat.isEmpty())
        return;
    const QString name =
        account->section(QStringLiteral("myRoom")).toObject().value(QStringLiteral("name")).toString();
    // Empty entries are dropped, so "a,,b" passes two items and an empty s passes none.
    server->startMyRoom(m_OwnRoomChat, name, account->account().jid, s.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

CrossLaunchRoomHandler::CrossLaunchRoomHandler(QObject* parent) : QObject(parent) {}

void CrossLaunchRoomHandler::onCrossLaunchRoomSession()
{
    Simulation::recordRequest(QStringLiteral("myroom.crossLaunch"), {});
}

} // namespace MyRoom

namespace Sessions {
namespace Sip {
namespace Utils {

BlfHolder::BlfHolder(bool serviceEnabled, QObject* parent)
    : QObject(parent)
    , m_ServiceEnabled(serviceEnabled)
{
}

bool BlfHolder::isServiceEnabled() const
{
    return m_ServiceEnabled;
}

// Becoming available before being ready emits false; the true follows from setControllerReady().
void BlfHolder::setControllerAvailable(bool available)
{
    if (m_Available == available)
        return;
    m_Available = available;
    emit blfControllerAvailable(available && m_Ready);
}

void BlfHolder::setControllerReady(bool ready)
{
    if (m_Ready == ready)
        return;
    m_Ready = ready;
    // The controller is told before the signal, so slots find it up to date. While unavailable,
    // readiness is only remembered, and setControllerAvailable() announces it later.
    if (m_Controller)
        m_Controller->setReady(ready);
    if (m_Available)
        emit blfControllerAvailable(ready);
}

// Leaves readiness out, so this can be true although the last signal said false.
bool BlfHolder::isControllerAvailable() const
{
    return m_Available;
}

} // namespace Utils
} // namespace Sip

MessageWaitingHolder::MessageWaitingHolder(QObject* parent) : QObject(parent) {}

// Emits on every call, even for an unchanged count, with the new count first and the old one
// second.
void MessageWaitingHolder::setCount(int count)
{
    const int old = m_Count;
    m_Count = count;
    emit messages(QVariant(count), QVariant(old));
}

Sip::Utils::BlfHolder* SessionManagerBase::getBlf() const
{
    return d->m_BlfHolder;
}

MessageWaitingHolder* SessionManagerBase::messageWaitingHolder() const
{
    return d->m_MessageWaitingHolder;
}

MyRoom::CrossLaunchRoomHandler* SessionManagerBase::crossLaunchRoomHandler() const
{
    return d->m_CrossLaunchRoomHandler;
}

bool SessionManagerBase::isSfbWindowingModelEnabled() const
{
    return d->m_SfbWindowingModel;
}

// Made on first use from the sub-sessions held at that moment; one assigned later is not passed on
// from here, so they should be set first. The const_cast is needed because a const getter hands
// the model a non-const manager.
SessionModel* SessionManagerBase::getSessionModel() const
{
    if (!d->m_SessionModel)
        d->m_SessionModel = new SessionModel(
            {d->m_SipSession, d->m_XmppSession, d->m_QorxSession, d->m_PluvoSession},
            const_cast<SessionManagerBase*>(this));
    return d->m_SessionModel;
}

} // namespace Sessions
} // namespace Zelq
