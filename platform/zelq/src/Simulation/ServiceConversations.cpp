// The control object's conversation operations: conversations of the open session made
// whole, and the state and events their views follow.
#include <Zelq/Simulation/Service.h>

#include "Simulation/CallServer.h"
#include "Simulation/Conversations.h"
#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>
#include <Zelq/Sessions/QorxSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

using Controllers::CommunicationSession;

Controllers::CommsSessionController* conversations(Client* client)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    return session ? session->commsSessionController() : nullptr;
}

CommunicationSession* findConversation(Client* client, const QString& jid, const char* op)
{
    if (Controllers::CommsSessionController* controller = conversations(client)) {
        for (CommunicationSession* session : controller->getSessions()) {
            if (!jid.isEmpty() && session->jid().compare(jid, Qt::CaseInsensitive) == 0)
                return session;
        }
    }
    KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return nullptr;
}

namespace {

const QStringList kGroupKinds = {QStringLiteral("group"), QStringLiteral("myRoom"),
                                 QStringLiteral("ucaasMyRoom"), QStringLiteral("crossLaunch")};

Controllers::ChatInterface* makeChat(CommunicationSession* session, bool pluvo)
{
    using Controllers::ChatType;
    const bool group = session->getState() & CommunicationSession::Group;
    // A cloud conversation's room is a cloud chat; its one-to-one chats are plain chats.
    const int type = !group ? ChatType::E1To1 : pluvo ? ChatType::EPluvoChat : ChatType::EGroupChat;
    auto* chat = new Controllers::ChatInterface(session->jid(), type);
    chat->setMyRoomChat(session->isMyRoomSession());
    return chat;
}

// A call on the call server, so the call operations reach it; it waits for them.
MediaEngine::CallBasePtr* makeCall(CallServer* server, const QString& jid, bool incoming, int type)
{
    const QString id = server->placeCall(jid, true);
    return new MediaEngine::CallBasePtr(id, incoming, jid, type);
}

} // namespace

QString Service::createConversation(const QString& jid, const QVariantMap& opts)
{
    Controllers::CommsSessionController* controller = conversations(m_Client);
    if (!controller || jid.isEmpty()) {
        KWO_LOG(4) << "Zelq: createConversation: no open session";
        return QString();
    }
    for (CommunicationSession* existing : controller->getSessions()) {
        if (existing->jid().compare(jid, Qt::CaseInsensitive) == 0) {
            KWO_LOG(4) << "Zelq: createConversation: taken " << jid;
            return QString();
        }
    }
    const QString kind = opts.value(QStringLiteral("kind"), QStringLiteral("oneToOne")).toString();
    const bool incoming = opts.value(QStringLiteral("incoming")).toBool();
    CommunicationSession* session = kind == QLatin1String("ucaasMyRoom")
                                        ? new Controllers::UCaaSMyRoomCommunicationSession(jid)
                                        : new CommunicationSession(jid);
    session->setMyRoomSession(kind == QLatin1String("myRoom") || kind == QLatin1String("ucaasMyRoom"));
    session->setCrossLaunchSession(kind == QLatin1String("crossLaunch"));
    session->setPluvoSession(kind == QLatin1String("pluvo"));
    session->setHasAssociatedFirstCall(opts.value(QStringLiteral("associatedFirstCall")).toBool());
    const QString contactJid = opts.value(QStringLiteral("contact")).toString();
    if (!contactJid.isEmpty()) {
        Sessions::SessionManagerBase* manager = m_Client->currentSession();
        if (Utils::SharedPointer<Contacts::Contacts> contacts = manager->contactsManager())
            session->setContact(contacts->getContactByJid(contactJid).Ptr());
    }
    controller->addSession(session, incoming);

    if (kGroupKinds.contains(kind) || opts.value(QStringLiteral("group")).toBool())
        session->setState(session->getState() | CommunicationSession::Group, incoming);
    if (opts.value(QStringLiteral("chat")).toBool()) {
        Controllers::ChatInterface* chat = makeChat(session, session->isPluvoSession());
        chat->setOwner(opts.value(QStringLiteral("owner")).toBool());
        chat->setSubject(opts.value(QStringLiteral("subject")).toString());
        session->setChat(chat, incoming);
    }
    if (opts.contains(QStringLiteral("call"))) {
        session->setCall(makeCall(m_CallServer, jid, incoming, opts.value(QStringLiteral("call")).toInt()));
        session->setState(session->getState() | CommunicationSession::Call, incoming);
    }
    applied("createConversation");
    return jid;
}

void Service::endConversation(const QString& conversation)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "endConversation"))
        conversations(m_Client)->endSession(session);
    applied("endConversation");
}

void Service::setSessionState(const QString& conversation, int state)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setSessionState");
    if (!session)
        return;
    const uint wanted = uint(state);
    // Group first, so a chat made now is a room's.
    session->setState((session->getState() & ~uint(CommunicationSession::Group)) | (wanted & CommunicationSession::Group));
    if ((wanted & CommunicationSession::Chat) && !session->getChat())
        session->setChat(makeChat(session, session->isPluvoSession()), false);
    else if (!(wanted & CommunicationSession::Chat) && session->getChat())
        session->closeChat();
    if ((wanted & CommunicationSession::Call) && !session->getCall())
        session->setCall(makeCall(m_CallServer, session->jid(), false, MediaEngine::CallBasePtr::Audio));
    QPointer<CommunicationSession> guard = session;
    // Ending the call may end a conversation that has nothing else.
    if (!(wanted & CommunicationSession::Call) && session->getCall())
        session->getCall()->close();
    if (guard)
        session->setState(wanted);
    applied("setSessionState");
}

void Service::setCallType(const QString& conversation, int type)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setCallType");
    if (session && session->getCall())
        session->getCall()->setType(type);
    else if (session)
        KWO_LOG(4) << "Zelq: setCallType: no call in " << conversation;
    applied("setCallType");
}

void Service::setOutgoingVideoBlocked(const QString& conversation, bool blocked)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setOutgoingVideoBlocked");
    if (session && session->getCall())
        session->getCall()->setOutgoingVideoBlocked(blocked);
    applied("setOutgoingVideoBlocked");
}

void Service::setHasAssociatedFirstCall(const QString& conversation, bool associated)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "setHasAssociatedFirstCall"))
        session->setHasAssociatedFirstCall(associated);
    applied("setHasAssociatedFirstCall");
}

void Service::setConversationContact(const QString& conversation, const QString& contact)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setConversationContact");
    Utils::SharedPointer<Contacts::Contacts> contacts =
        session ? m_Client->currentSession()->contactsManager() : nullptr;
    if (contacts)
        session->setContact(contacts->getContactByJid(contact).Ptr());
    applied("setConversationContact");
}

void Service::setApiDisabledActions(const QString& conversation, const QVariantList& actionIds)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "setApiDisabledActions")) {
        QList<int> ids;
        for (const QVariant& id : actionIds)
            ids.append(id.toInt());
        session->setApiDisabledActions(ids);
    }
    applied("setApiDisabledActions");
}

void Service::setShareRestricted(const QString& conversation, bool restricted)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "setShareRestricted"))
        session->setShareRestricted(restricted);
    applied("setShareRestricted");
}

bool Service::emitSessionSignal(const QString& conversation, const QString& name, const QVariantList& args)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "emitSessionSignal");
    if (!session)
        return false;
    const QVariant first = args.value(0);
    bool known = true;
    if (name == QLatin1String("participantUpdated"))
        emit session->participantUpdated();
    else if (name == QLatin1String("openShareSelector"))
        emit session->openShareSelector();
    else if (name == QLatin1String("activated"))
        emit session->activated();
    else if (name == QLatin1String("showContactUrl"))
        emit session->showContactUrl();
    else if (name == QLatin1String("videoCallDowngraded"))
        emit session->videoCallDowngraded();
    else if (name == QLatin1String("contactCardModeChanged"))
        emit session->contactCardModeChanged(first.toInt());
    else if (name == QLatin1String("showChatInRightPane"))
        emit session->showChatInRightPane(first.toBool());
    else if (name == QLatin1String("showParticipantContactCard")) {
        Utils::SharedPointer<Contacts::Contacts> contacts = m_Client->currentSession()->contactsManager();
        Contacts::ContactPtr contact = contacts ? contacts->getContactByJid(first.toString()) : Contacts::ContactPtr();
        emit session->showParticipantContactCard(contact, args.value(1).toInt());
    } else
        known = false;
    if (!known) {
        KWO_LOG(4) << "Zelq: emitSessionSignal: unknown signal " << name;
        return false;
    }
    applied("emitSessionSignal");
    return true;
}

void Service::dismissOwnParticipant(const QString& conversation, const QString& by)
{
    if (CommunicationSession* session = findConversation(m_Client, conversation, "dismissOwnParticipant"))
        emit session->dismissed(session->getState(), by);
    applied("dismissOwnParticipant");
}

void Service::setRoomApproval(const QString& conversation, int state)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setRoomApproval");
    if (session && session->getChat())
        session->getChat()->reportRoomApprovalState(Controllers::RoomApprovalState::State(state));
    else if (session)
        KWO_LOG(4) << "Zelq: setRoomApproval: no chat in " << conversation;
    applied("setRoomApproval");
}

void Service::setRoomSubject(const QString& conversation, const QString& subject)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "setRoomSubject");
    if (session && session->getChat())
        session->getChat()->setSubject(subject);
    applied("setRoomSubject");
}

void Service::confirmFileTransferSupport(const QString& conversation)
{
    CommunicationSession* session = findConversation(m_Client, conversation, "confirmFileTransferSupport");
    if (session && session->getChat())
        session->getChat()->confirmFileTransferSupport();
    applied("confirmFileTransferSupport");
}

void Service::setModeratedRoomFeatureEnabled(bool enabled)
{
    m_SessionServer->setModeratedRoomEnabled(enabled);
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->getModeratedMyRoomHandler())
        session->getModeratedMyRoomHandler()->setModeratedRoomFeatureEnabled(enabled);
    applied("setModeratedRoomFeatureEnabled");
}

void Service::setKnownBridges(const QStringList& directDial, const QStringList& yrv)
{
    m_SessionServer->setKnownBridges(directDial, yrv);
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->getQorxSession())
        session->getQorxSession()->setKnownBridges(directDial, yrv);
    applied("setKnownBridges");
}

void Service::setMeetingSipState(const QString& conversation, int state)
{
    auto* meeting = qobject_cast<Controllers::UCaaSMyRoomCommunicationSession*>(
        findConversation(m_Client, conversation, "setMeetingSipState"));
    if (meeting) {
        Sessions::SubSession* sip = meeting->getOndSipSession();
        if (state < 0) {
            meeting->setOndSipSession(nullptr);
            delete sip;
        } else {
            if (!sip) {
                sip = new Sessions::SubSession(Sessions::SubSession::OndSip, meeting);
                meeting->setOndSipSession(sip);
            }
            SessionBuilder::setSubSessionState(sip, state);
        }
    }
    applied("setMeetingSipState");
}

} // namespace Simulation
} // namespace Zelq
