#pragma once

#include <Kwo/Core/Refcounting/SmartPtr.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Controllers {

class CommunicationSession;

// Creates the conversations of the signed-in session.
class CommsSessionController : public QObject
{
    Q_OBJECT
public:
    explicit CommsSessionController(QObject* parent = nullptr);
    // The local API started the current communication (setApiInitiatingCommunication).
    bool isApiInitiatingCommunication() const { return m_ApiInitiating; }

public slots:
    // Joins a personal meeting room: its call, chat and screen-share parts (any may be empty).
    void createMyRoomSession(const QString& call, const QString& chat, const QString& share);

    // Requests of the program and the local API; the simulation records each
    // (Simulation::Service::requests, "comms.<operation>").
    void preferencesChanged();
    void createCall(const QList<Zelq::Contacts::ContactPtr>& contacts,
                    Zelq::Contacts::Properties::Key key, Zelq::Actions::Action::Id action,
                    bool video, bool confirmed);
    void createChat(const QList<Zelq::Contacts::ContactPtr>& contacts, bool group,
                    const QString& subject, const QString& message, const QString& roomJid,
                    bool activate, bool confirmed);
    void createMyRoomSession(Zelq::Contacts::ContactPtr contact, const QString& ids);
    void createShareSession(const QStringList& participants);
    void handleActivateSessionOfCall(
        Kwo::Core::Refcounting::SmartPtr<Zelq::MediaEngine::CallBasePtr> call);
    void setApiCommunicationControls(const QStringList& controls);
    void setApiInitiatingCommunication(bool initiating);
    void updateSession(Zelq::Controllers::CommunicationSession* session);
    // Too many conversations: the newest one that has only a chat is closed.
    void closeLastSessionWithChatOnly();

signals:
    void callStarting(int callId);
    void sessionCreated(Zelq::Controllers::CommunicationSession* session, bool incoming,
                        Zelq::Utils::ContactCardModes::Mode mode);

private:
    bool m_ApiInitiating = false;

    // Chat
public:
    // Follows the chat server: a remote message in a conversation without a chat makes
    // one (sessionCreated with incoming set, then the Chat state bit). Called once.
    void followChatServer();

private:
    // The conversation's session with its chat, made when missing.
    CommunicationSession* openChat(const QString& conversation, bool incoming);
    // Lower-case conversation -> session.
    QHash<QString, QPointer<CommunicationSession>> m_ChatSessions;
    bool m_FollowingChatServer = false;
};

} // namespace Controllers
} // namespace Zelq
