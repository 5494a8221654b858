#pragma once

#include <Zelq/Controllers/ChatType.h>

#include <Kwo/Core/Refcounting/SmartPtr.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Zelq {
namespace MediaEngine {
class CallControllerBase;
}
namespace Controllers {

class ChatInterface;
class CommunicationSession;

// Creates the conversations of the signed-in session.
class CommsSessionController : public QObject
{
    Q_OBJECT
public:
    explicit CommsSessionController(QObject* parent = nullptr);
    // The local API started the current communication (setApiInitiatingCommunication).
    bool isApiInitiatingCommunication() const { return m_ApiInitiating; }

    // The conversations; a conversation whose call ended and that has nothing else goes:
    // aboutToBeDestroyed, sessionRemoved, then deleteLater.
    QList<CommunicationSession*> getSessions() const;
    CommunicationSession* getSession(MediaEngine::CallBasePtr* call) const;
    // The one-to-one conversation with jid (compared without case).
    CommunicationSession* getSession(const QString& jid) const;
    // The session's call controller, set by the controller itself; its incoming calls
    // become conversations.
    void setCallController(MediaEngine::CallControllerBase* calls);
    // A conversation for call: the one-to-one conversation with its party when that has no
    // call, else a new one (sessionCreated first).
    CommunicationSession* addCallSession(MediaEngine::CallBasePtr* call, bool incoming);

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
    void sessionRemoved(Zelq::Controllers::CommunicationSession* session);
    void sessionCountChanged();
    // A call to an emergency number was started.
    void emergencyCallNotification();
    // A conversation gained or lost its chat (the chat's address).
    void chatChanged(const QString& jid);
    // A chat message arrived.
    void chatActivityChanged();
    // The application went to (true) or came back from (false) the background.
    void handleBackgroundActivationChange(bool background);
    // Something was dropped onto a conversation.
    void droppedOnCommunication();
    // A call was transferred to the user; the conversation holds it now.
    void callTransferred(Zelq::Controllers::CommunicationSession* session);
    // The contact's personal room could not be joined.
    void errorJoiningRoom(const Zelq::Contacts::IContact* contact);
    // A group communication was refused as too large: max is the most people it may have
    // (new) or that may still be added (existingSession).
    void groupCommunicationError(int max, bool existingSession);

private:
    void onIncomingCall(Kwo::Core::Refcounting::SmartPtr<Zelq::MediaEngine::CallBasePtr> call);
    // False when the session is not one of the controller's.
    bool removeSession(CommunicationSession* session);
    void onCommunicationEnded(const QString& callId);

    bool m_ApiInitiating = false;
    QPointer<MediaEngine::CallControllerBase> m_CallController;
    QList<QPointer<CommunicationSession>> m_Sessions;

    // Share
public:
    // Follows the share server: a peer's share is viewed in that peer's conversation (made
    // when missing). Called once.
    void followShareServer();

private:
    void onShareArrived(const QString& from);
    bool m_FollowingShareServer = false;

    // Contact cards and cloud meetings; the simulation records each ("comms.<operation>").
public slots:
    void showContactCard(Zelq::Contacts::IContact* contact, bool fromSearch);
    void joinPluvoMeeting(const QString& conversationId, const QString& meetingId);
    void openPluvoChat(const QString& conversationId, const QString& messageId, bool activate);

    // Chat
public:
    // Follows the chat server: a remote message in a conversation without a chat makes
    // one (sessionCreated with incoming set, then the Chat state bit). Called once.
    void followChatServer();
    // The conversations made for chats (the chat's conversation address, without case).
    CommunicationSession* getChatSession(const QString& conversation) const;
    QList<CommunicationSession*> getChatSessions() const;

private:
    // The conversation's session with its chat, made when missing; a new chat takes the
    // opening text, which decides how it is announced.
    CommunicationSession* openChat(const QString& conversation, bool incoming,
                                   const QString& openingText = QString());
    // Lower-case conversation -> session.
    QHash<QString, QPointer<CommunicationSession>> m_ChatSessions;
    bool m_FollowingChatServer = false;
    // A group chat the server made for the user: a listed group conversation with its chat,
    // active when the user asked for that.
    CommunicationSession* openGroupChat(const QString& conversation, const QString& subject, bool active);
    // Asks the chat server for a group chat of the contacts (the user joins it as well).
    void requestGroupChat(const QList<Zelq::Contacts::ContactPtr>& contacts, const QString& subject, bool activate);
    // Lower-case conversations of group chats asked for with activation, until they come.
    QSet<QString> m_ActivatingGroupChats;
    // Rooms the user made with nobody in them (lower case): their window opens once their
    // first form is saved.
    QSet<QString> m_CreatingRooms;

    // Main window
public:
    // The session's guest-link service, or null without it.
    QObject* guestHelper() const;

private:
    // Reports chatChanged when the conversation's chat comes or goes.
    void watchChat(CommunicationSession* session);

    // Calls from the main window
public:
    // The address of the last call createCall placed; empty before one.
    QString getLastDialedNumber() const { return m_LastDialedNumber; }
    // Ends every conversation and its call (recorded as "comms.closeAllSessions").
    void closeAllSessions();

private:
    QString m_LastDialedNumber;

    // Conversations the simulation makes whole (a room, a personal room, a cloud chat...).
public:
    // Adopts the session: sessionCreated(session, incoming, None) and sessionCountChanged;
    // it goes when its call ends and nothing else is left, or by endSession.
    void addSession(CommunicationSession* session, bool incoming);
    // aboutToBeDestroyed, sessionRemoved, then deleteLater; false for a session not listed.
    bool endSession(CommunicationSession* session);
    // Follows the conversation server: makes the conversations it asks for and ends them.
    // Called once.
    void followConversationServer();

private:
    // A conversation of a kind and with the parts the options name; false when the JID is taken.
    bool createConversation(const QString& jid, const QVariantMap& opts);
    bool m_FollowingConversationServer = false;

    // Executive calls
public slots:
    // Hands the active call back to the executive it was taken for; recorded as
    // "comms.pushCallToExecutive" with the call's id (empty without an active call).
    void pushCallToExecutive();

    // Windowing: requests to bring a conversation on screen.
signals:
    // The core wants the conversation shown (forceShowWindow: raise it even over other windows).
    void showUiForSession(Zelq::Controllers::CommunicationSession* session, bool forceShowWindow);
    // The conversation's web portal pane is to be shown or hidden.
    void changeVestoVisibility(Zelq::Controllers::CommunicationSession* session, bool visible);
    // Chats: people who could not be added to a conversation.
signals:
    // The named people have no IM address.
    void failedToAddContacts(const QStringList& contactNames);

public slots:
    // The user accepted a personal-room invitation toast (the inviter's contact); recorded as
    // "comms.handleUCaaSMyRoomNotification".
    void handleUCaaSMyRoomNotification(QObject* contact);

    // Creation tabs: a chat or a cloud-messaging space with chosen contacts, and invitations
    // to the user's personal room; the simulation records each ("comms.<operation>").
public:
    // The chat with the contacts (kind 1): with one contact that contact's chat, with more a
    // group chat among them and the user, reused when it exists. Its conversation comes
    // through sessionCreated like any other. Null without a contact that has an address.
    ChatInterface* createChatInterface(const QList<Zelq::Contacts::ContactPtr>& contacts, int kind,
                                       const QString& text, const QString& roomName,
                                       const QString& searchText, int flags, int options);
public slots:
    // A new space named roomName with the contacts, shown through sessionCreated.
    void createSpace(const QList<Zelq::Contacts::ContactPtr>& contacts, const QString& roomName,
                     const QString& searchText, int options);
    void inviteToMyRoom(const QList<Zelq::Contacts::ContactPtr>& contacts);

private:
    // The listed conversation of the chat, made with its chat when missing.
    CommunicationSession* startChatSession(const QString& conversation, int chatType, bool group);

    // Busy-lamp field
public:
    // The conversation with the contact of that list id, one with a call first; null without.
    CommunicationSession* getSession(int contactId) const;
    // Participants the user adds to a conversation.
public:
    // One of this controller's conversations whose call is being merged into a conference.
    bool isSessionBeingAddedToConference(CommunicationSession* session) const;
    // Some conversation's call is being merged into a conference.
    bool isAddingSessionsToConference() const { return m_AddingSessionsToConference; }
signals:
    void addingSessionsToConferenceChanged();

private:
    // Recomputes isAddingSessionsToConference and announces a change.
    void updateAddingSessionsToConference();
    bool m_AddingSessionsToConference = false;

public slots:
public slots:
    // Invites the contact into the session; recorded as "comms.addParticipant".
    void addParticipant(Zelq::Controllers::CommunicationSession* session, Zelq::Contacts::IContact* contact);
    // Transfer and conference targets.
public:
    // The conversations in the order the menus list them.
    QList<CommunicationSession*> commsList() const { return getSessions(); }
    // Carries out a conversation action between session and target (AddParticipantsTo,
    // CallTransferTo, AddToConference); recorded as "comms.handleActionWithId".
    void handleActionWithId(Zelq::Actions::Action::Id action, Zelq::Controllers::CommunicationSession* session,
                            Zelq::Controllers::CommunicationSession* target);
public slots:
    // The triggering CommunicationAction's handleActionWithId.
    void handleCommsCustomActions();
signals:
    // What session allows with the other conversations changed.
    void sessionModified(Zelq::Controllers::CommunicationSession* session);

    // Caller names
private:
    // An incoming call from an address no stored contact has gets a contact made for it,
    // which the call helper names; it goes with the conversation.
    void makeContactForCall(CommunicationSession* session, MediaEngine::CallBasePtr* call);
    // Conversations that message search hits open.
public slots:
    // The group conversation with that JID, opened and activated (recorded as
    // "comms.createGroupChat"); messageContext names the message to show.
    void createGroupChat(const QString& jid, Zelq::Controllers::ChatType::Value chatType,
                         const QString& messageContext);
    // The cloud conversation with that identifier, likewise ("comms.createPluvoChat").
    void createPluvoChat(const QString& guid, const QString& messageContext, bool incoming);
};

} // namespace Controllers
} // namespace Zelq
