#pragma once

#include <Zelq/Actions/Source.h>
#include <Zelq/Contacts/ContactPtr.h>

#include <QObject>
#include <QVariantMap>

#include <memory>

class QAbstractItemModel;
class QUrl;

namespace Zelq {
namespace MediaEngine {
class CallBasePtr;
}
namespace Models {
class ChatModel;
class CommsSessionParticipants;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Contacts {
class IContact;
}
namespace Share {
class ShareBase;
class ShareExternal;
}
namespace Actions {
class Provider;
}
namespace Controllers {

class ChatInterface;
class ShareHandler;

// One conversation: its call, chat and share; the source of its actions.
class CommunicationSession : public Actions::Source
{
    Q_OBJECT
    // The conversation's call (a MediaEngine::CallBasePtr) for views; null without one.
    Q_PROPERTY(QObject* call READ callObject NOTIFY callChanged)
    // The chat (a ChatInterface) and the share (a Share::ShareBase) for views; null without.
    Q_PROPERTY(QObject* chat READ chatObject NOTIFY sessionStateChanged)
    Q_PROPERTY(QObject* share READ shareObject NOTIFY sessionStateChanged)
    Q_PROPERTY(bool isGroup READ isGroup NOTIFY sessionStateChanged)
    // The party (a Contacts::IContact) for avatars; null without one.
    Q_PROPERTY(QObject* contact READ contactObject NOTIFY contactChanged)
    Q_PROPERTY(bool isMyRoom READ isMyRoomSession NOTIFY myRoomSessionChanged)
    Q_PROPERTY(bool chatActive READ chatActive NOTIFY chatActiveChanged)
    Q_PROPERTY(bool isCrossLaunchSession READ isCrossLaunchSession NOTIFY crossLaunchSessionChanged)
    // Ownership and the conference of the conversation, for the menus.
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner NOTIFY sessionOwnerChanged)
    Q_PROPERTY(bool isOwnMyRoom READ isOwnMyRoomSession NOTIFY sessionOwnerChanged)
    Q_PROPERTY(bool isOndrel READ isOndrelSession NOTIFY conferenceStateChanged)
    Q_PROPERTY(QObject* participants READ participantsObject CONSTANT)
    Q_PROPERTY(bool meetMeConferenceStarted READ getMeetMeConferenceStarted NOTIFY conferenceStateChanged)
    Q_PROPERTY(bool meetMeConferenceLocked READ getMeetMeConferenceLocked NOTIFY conferenceStateChanged)
    Q_PROPERTY(bool ondrelConferenceStarted READ isOndrelConferenceStarted NOTIFY conferenceStateChanged)
public:
    // Bit set of getState().
    enum SessionSubState { None = 0, Chat = 1, Call = 2, Share = 4, Group = 8 };
    Q_ENUM(SessionSubState)

    explicit CommunicationSession(QObject* parent = nullptr);
    // A one-to-one conversation with jid (an address or a number).
    explicit CommunicationSession(const QString& jid, QObject* parent = nullptr);
    // Emits aboutToBeDestroyed() first unless announceRemoval() did.
    ~CommunicationSession() override;

    QString jid() const;
    // The address behind a sharer's id in this conversation's share: its bare JID here.
    QString getSharerAddress(const QString& id) const { return id.section(QLatin1Char('/'), 0, 0); }

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return ActiveComms; }

    // A call that is neither idle, waiting for an answer nor ended.
    bool callActive() const;
    // Such a call placed through the server-side services (types 2 and 5).
    bool qorxCallActive() const;
    // The own share runs (state Sharing or SharePaused).
    bool shareActive() const;
    // The conversation's party: the one set, else the stored contact with its address.
    Contacts::IContact* getContact() const;
    void setContact(Contacts::IContact* contact);
    bool isMyRoomSession() const;
    // A meeting of the meeting-only kind.
    bool isOndrelSession() const;
    bool isGroup() const;
    // Simulation: what kind of conversation this is.
    void setMyRoomSession(bool myRoom);
    void setOndrelSession(bool ondrel);

    uint getState() const;
    // Null while the conversation has no call.
    MediaEngine::CallBasePtr* getCall() const;
    QObject* callObject() const;
    QObject* chatObject() const;
    QObject* contactObject() const;
    QObject* shareObject() const;
    // The messages of the conversation's chat; owned by the session.
    Models::ChatModel* getChatModel();
    Models::CommsSessionParticipants* getParticipants();

    // Simulation: the control object drives these.
    void setState(uint state, bool incoming = false);
    // The call becomes a child of the session; its state and video changes are
    // reported through the session's signals. When it ends, the session drops it and
    // loses its Call state bit.
    void setCall(MediaEngine::CallBasePtr* call);
    // The controller removes the conversation: aboutToBeDestroyed() now, once.
    void announceRemoval();

signals:
    void sessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    void aboutToBeDestroyed();
    void callOpened();
    void callClosed();
    void ringing(Zelq::MediaEngine::CallBasePtr* call);
    void earlymediaReceived();
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state);
    void videoStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state);
    // The server refused to transfer the call; code is the server's reason.
    void transferFailed(Zelq::MediaEngine::CallBasePtr* call, int code);
    // The peer asks to add video to the call.
    void addVideoRequest(Zelq::MediaEngine::CallBasePtr* call);

private:
    void onCallStateChanged(MediaEngine::CallBasePtr* call);
    void onCallClosed(MediaEngine::CallBasePtr* call);

    // Share
    Q_PROPERTY(QObject* shareHandler READ shareHandlerObject NOTIFY sharePartsChanged)
    Q_PROPERTY(QObject* externalShare READ externalShareObject NOTIFY sharePartsChanged)
    Q_PROPERTY(bool xmppConnected READ isXmppConnected NOTIFY xmppConnectedChanged)
public:
    QObject* shareHandlerObject() const;
    QObject* externalShareObject() const;
    // The chat service of the signed-in session is connected.
    bool isXmppConnected() const;
    // Starts the own share through the share handler; recorded as "comms.startShare".
    Q_INVOKABLE void startShare();

signals:
    void sharePartsChanged();
    void xmppConnectedChanged();

private:
    void followXmppSession();

public:
    // The screen share of the conversation, or null.
    Share::ShareBase* getShare() const;
    // Simulation: a share the peer shows; the session owns it and gains the Share state bit.
    void setShare(Share::ShareBase* share, bool incoming);

    // Chat
public:
    // The conversation's chat, or null.
    ChatInterface* getChat() const;
    ChatInterface* getChatInterface() const { return getChat(); }
    bool chatActive() const;
    // Simulation: the conversations controller hands the chat over; the session owns it
    // and gains the Chat state bit.
    void setChat(ChatInterface* chat, bool incoming);

public slots:
    void setChatActive(bool active);
    void acceptChat();
    // Ends the chat; the session keeps its other parts.
    void closeChat();

signals:
    void chatActiveChanged();

    // Participants
public:
    // Whether more parties may be invited (on unless the simulation says otherwise).
    Q_INVOKABLE bool isAllowedToInvite() const;
    // Emits allowedToInviteChanged when the value changes.
    void setAllowedToInvite(bool allowed);
    // The user's own side can hand the call over: a one-to-one call not placed through the
    // server-side services (those transfer it themselves).
    bool canTransferBySelf() const;

signals:
    void allowedToInviteChanged();

public:
    // Invites the contacts with the comma-separated ids; recorded as "comms.addParticipants".
    // Into a call they are invited on the call server (text names a contact without address).
    Q_INVOKABLE void addParticipants(const QString& ids, const QString& text);
    // Asks the call server to invite the party at address into this conversation's call.
    void inviteToCall(const QString& address);

    // Conversation view: the kinds, parts and events the conversation's view follows.
public:
    // Started from another application's meeting room.
    bool isCrossLaunchSession() const;
    // A conversation of the cloud messaging service.
    Q_INVOKABLE bool isPluvoSession() const;
    // A cloud conversation that people outside the user's company take part in.
    Q_INVOKABLE bool isExternalPluvoSpace() const;
    enum SessionKind { KindOther = 0, KindSystem = 3, KindCloudSpace = 4 };
    // KindCloudSpace for a group conversation of the cloud messaging service; KindSystem for
    // the service's own conversation with the user (its notices).
    int getSessionKind() const;
    // The call was placed from another call of the user (a consultation before a transfer).
    bool getHasAssociatedFirstCall() const;
    // The local API has switched the action off for this conversation.
    bool hasApiDisabledAction(int actionId) const;
    // Sharing is limited in this conversation; the menu bar drops its share entries.
    bool isShareRestricted() const;
    // The controller of the own share, or null.
    ShareHandler* getShareHandler() const;
    // A share run by another application that the user is invited to, or null.
    Share::ShareExternal* getExternalShare() const;
    // The provider whose source this conversation is; not owned.
    void setActionsProvider(Actions::Provider* provider);
    Actions::Provider* getActionsProvider() const;

    // Simulation: the control object sets these.
    void setCrossLaunchSession(bool crossLaunch);
    void setPluvoSession(bool pluvo);
    void setExternalSession(bool external);
    void setSystemSession(bool system);
    // Emits hasAssociatedFirstCallChanged when the value changes.
    void setHasAssociatedFirstCall(bool associated);
    void setApiDisabledActions(const QList<int>& actionIds);
    // Simulation: whether the conversation's provider offers the core action, and enabled. Kept
    // for a provider set later; a withdrawn action stays withdrawn.
    void setActionState(int actionId, bool offered, bool enabled);
    void setShareRestricted(bool restricted);
    // The session owns them; a new one replaces (and deletes) the old one.
    void setShareHandler(ShareHandler* handler);
    void setExternalShare(Share::ShareExternal* share);

public slots:
    // Joins the external share the user was invited to; recorded as "comms.acceptExternalShareInvitation".
    void acceptExternalShareInvitation();
    // The user let an incoming chat go unanswered; recorded as "comms.ignoreChat".
    void ignoreChat();

signals:
    // The user was removed from the conversation by dismisserName; whereState: the
    // conversation's state at that moment.
    void dismissed(uint whereState, const QString& dismisserName);
    void hasAssociatedFirstCallChanged();
    void contactChanged();
    void participantUpdated();
    void openShareSelector();
    // The call came or went.
    void callChanged();
    // The call's type changed (an audio call became a video call, ...).
    void callTypeChanged();
    void activated();
    void outgoingVideoBlockedChanged();
    void contactCardModeChanged(int mode);
    void showParticipantContactCard(Zelq::Contacts::ContactPtr contact, int mode);
    void showContactUrl();
    void videoCallDowngraded();
    void showChatInRightPane(bool show);
    void myRoomSessionChanged();
    void crossLaunchSessionChanged();

public:
    // Simulation: the parts the conversation server asks for.
    void setContactByJid(const QString& jid);
    // A chat of the conversation's kind (a room's for a group), not yet attached.
    ChatInterface* makeChat() const;
    // A call on the call server, so the call operations reach it; it waits for them.
    MediaEngine::CallBasePtr* makeCall(bool incoming, int type) const;
    // The user's outgoing audio call the call server already placed (a room's conference leg).
    MediaEngine::CallBasePtr* makePlacedCall(const QString& serverId) const;
    // Takes that call as the conversation's call, unless it has one.
    void takePlacedCall(const QString& serverId);

private:
    void onCallTypeChanged();
    // Applies the conversation server's events for this conversation.
    void followConversationServer();
    void applyServerEvent(int event, const QVariantList& args);
    void applyShareEvent(int event, const QVariantList& args);
    // Lists the party with that address (or updates the listed one with the options).
    void listParticipant(const QString& jid, const QVariantMap& opts);
    // The call server's parties of this conversation's call: all are listed, with the user,
    // and two or more make the conversation a group.
    void followCallParties(const QStringList& parties);

    void applyActionStates();

    // Windowing: what the communications window manager asks of a conversation.
public:
    // Only a one-to-one call without video: no chat, share or group (call types 1 and 4 are video).
    bool isOnly1to1AudioCall() const;
    // False when the core keeps the chat history itself and the program must not fetch it.
    bool isHistoryFetchAllowed() const;
    // As the server reports it (the conversations part).
    void setHistoryFetchAllowed(bool allowed);

    // Guests asking to enter the user's room; jid names the guest (a guest without an
    // address by its name).
public:
    // Admits the pending guest; recorded as "comms.acceptGuestRequest".
    Q_INVOKABLE void acceptGuestRequest(const QString& jid);
    // Turns the pending guest away; recorded as "comms.rejectGuestRequest".
    Q_INVOKABLE void rejectGuestRequest(const QString& jid);

public slots:
    // Every pending guest is admitted (or turned away); recorded as
    // "comms.acceptAllPendingRequests" ("comms.rejectAllPendingRequests").
    void handleAllPendingRequestsAccepted();
    void handleAllPendingRequestsRejected();

public:
    // Conversation window
signals:
    // The conversation is to come to the foreground from the background.
    void backgroundActiveChanged();
    // A share of the conversation was activated; its window may want attention.
    void handleShareActivation();

    // Screen share set-up
public:
    // Simulation: the share parts a new conversation starts with. "brixShare" (bool): an idle
    // Brix share and a share handler; "crossLaunchShare" (bool): with "brixShare", a
    // cross-launch share handler; "externalShare" (bool): an external share awaiting an
    // invitation; "ondrel" (bool): a meeting-edition conversation.
    void applyShareOptions(const QVariantMap& opts);
    // Web portal
public:
    // The conversation's party is the user's own contact.
    bool isOwnContactSession() const;
    // Guests of the conversation and the user's own personal room.
public:
    // The user's own personal-room conversation.
    bool isOwnMyRoomSession() const;
    // Simulation: a guest enters (showGuestNotification) or, by its name, leaves
    // (hideGuestNotification).
    void reportGuest(const Contacts::ContactPtr& contact, bool isGuest);
    void reportGuestGone(const QString& name);

signals:
    void showGuestNotification(Zelq::Controllers::CommunicationSession* session, Zelq::Contacts::ContactPtr contact,
                               bool isGuest);
    void hideGuestNotification(Zelq::Controllers::CommunicationSession* session, Zelq::Contacts::ContactPtr contact);

    // Files
public:
    // Offers the local file to the other party; recorded as "comms.transferFile" with the
    // file's name. The transfer shows among the peer's transfers, waiting for the peer.
    void transferFile(const QUrl& url);
    // Busy-lamp field
public:
    // Hands the call over to the number; recorded as "comms.transferCall". Nothing without
    // a call or a number.
    Q_INVOKABLE void transferCall(const QString& number);
    // Ownership and ending: what closing a conversation asks of it.
public:
    // The user owns the conversation (the room's owner).
    bool isSessionOwner() const;
    // Simulation: the control object sets it; emits sessionOwnerChanged when it changes.
    void setSessionOwner(bool owner);

public slots:
    // Stops the conversation's share and drops the Share bit; recorded as "comms.closeShare".
    void closeShare();
    // Ends the conversation through its controller; recorded as "comms.close".
    void close();

    // Calls handed over and calls that became conferences.
public:
    // The conversation's call gives way to `call`, which becomes a replacing call
    // (CallBasePtr::isReplacingCall). The old call is no longer followed, so its end does not
    // cost the conversation its Call bit; it is deleted once it ends. The change is reported
    // as a transferred state change with the bits unchanged. Nothing without a current call.
    void replaceCall(MediaEngine::CallBasePtr* call);
    // The subject of the conference that the conversation's call became; recorded as
    // "comms.setConferenceSubject". Empty: none of the user's.
    void setConferenceSubject(const QString& subject);
    QString getConferenceSubject() const;

    // Conferences, attended transfers and call recording.
public:
    // The conversation's call is one of the calls being merged into a conference.
    bool isBeingAddedToConference() const;
    // The participants of this conversation may be invited to a group chat (on unless the
    // simulation says otherwise).
    Q_INVOKABLE bool isGroupChatEnabled() const;
    // The server's recording mode for the conversation's calls (MediaEngine::CallRecording::Mode,
    // 0 without recording).
    int getCallRecordMode() const;
    // Names the other conversation of an attended transfer; transferring: this conversation's
    // call is the one handed over. Recorded as "comms.setCallTransferAssociatedSession".
    void setCallTransferAssociatedSession(CommunicationSession* other, bool transferring);
    // The conversation's call joins the conference being built (session: the conversation
    // joining, normally this one). Recorded as "comms.addToConference".
    void addToConference(CommunicationSession* session);

    // Simulation: the control object sets these.
    // Emits beingAddedToConferenceChanged when the value changes.
    void setBeingAddedToConference(bool adding);
    void setGroupChatEnabled(bool enabled);
    // Emits callRecordingStateChanged when the mode changes.
    void setCallRecordMode(int mode);

public slots:
    // Starts, pauses or resumes the call's recording as the server's mode and state have it;
    // recorded as "comms.callRecord".
    void callRecordClicked();
    // Stops the call's recording; recorded as "comms.callRecordStop".
    void callRecordStopClicked();

signals:
    // The call's recording state or the recording mode changed.
    void callRecordingStateChanged();
    void beingAddedToConferenceChanged();

    // Transfer and conference targets among the user's conversations.
public:
    // The call can go over to other's party; never to this conversation itself.
    bool canTransferWith(CommunicationSession* other) const;
    // The ways this call can be joined with other's (0: none); never with itself.
    int getConferencingOptions(CommunicationSession* other, const QString& ownIdentity) const;
    // The local API has switched the call controls off for this conversation.
    Q_INVOKABLE bool hasApiDisabledControlPanel() const;
    // The conversation's address as dialled (its jid here).
    QString uri() const { return jid(); }
    // Simulation: overrides of the defaults above (null other: clear all).
    void setTransferAllowed(CommunicationSession* other, bool allowed);
    void setConferencingOptions(CommunicationSession* other, int options);
    void setApiDisabledControlPanel(bool disabled);

    // Hands the call to the executive at this address, where it rings; recorded as
    // "comms.transferToExecutive".
    void transferToExecutive(const QString& executive);

public slots:
    // The same, for the executive whose identifier the triggering action carries.
    void transferToExecutive();

    // Moderating the participants of the conversation's call.
public:
    // A conference on the video-meeting service.
    bool isYrvSession() const;
    // Simulation: set when the conversation is made (option "yrv").
    void setYrvSession(bool yrv);
    // The participant (by contact JID or name) is muted or unmuted; recorded as
    // "comms.muteParticipant". The service refuses it unless the user owns the conversation.
    void muteParticipant(const QString& participant, bool mute);
    // The participant is put out of the call; recorded as "comms.dismissParticipant". The
    // service refuses it unless the user owns the conversation and the participant is in the call.
    void dismissParticipant(const QString& participant);
    // The participant with that id (Data::CommsSessionParticipant::getId), or null.
    Data::CommsSessionParticipant* findParticipantById(int id);

    // The audio conference of the conversation: its state and the owner's or moderator's
    // operations on everybody in it.
public:
    bool getMeetMeConferenceStarted() const;
    bool getMeetMeConferenceLocked() const;
    bool isOndrelConferenceStarted() const;
    QObject* participantsObject();
    // As the server reports them (the conversations part); conferenceStateChanged when one changes.
    void setMeetMeConference(bool started, bool locked);
    void setOndrelConferenceStarted(bool started);

public slots:
    // Lets nobody more in, or lets them in again; recorded as "comms.lockConference".
    void lockConference(bool locked);
    // Recorded as "comms.muteAll".
    void muteAllParticipants(bool mute);
    // Everybody but the user leaves, dismissed; recorded as "comms.dismissAll" with the
    // room's identifier and whether the conversation's share goes too.
    void dismissAllParticipants(const QString& roomId, bool withShare);
    // Ends the meeting for everybody; recorded as "comms.closeConference".
    Q_INVOKABLE void closeConference();

signals:
    void conferenceStateChanged();
    void sessionOwnerChanged();

    // Cloud mentions: whom the chat input offers to mention.
public:
    // The conversation's participants, in a cloud space after one entry that mentions
    // everybody (role Data::CommsSessionParticipant::GroupAll, its contact carrying the id
    // pluvoMentionAllGuid()). Null outside the cloud service; owned by the session.
    QAbstractItemModel* getPluvoMentionsParticipants();
    static QString pluvoMentionAllGuid();

private:
    // The everybody entry is there while the conversation is a group.
    void followMentionAll();

    // The conversation's data, in src/Controllers/CommunicationSession_p.h: changing it
    // rebuilds only the conversation's own files.
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Controllers
} // namespace Zelq
