#pragma once

#include "Simulation/Part.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The server side of conversations as their views see them: conversations made whole, the
// events of one conversation (named by its JID), the moderated-room switch and the meeting
// bridges. The conversations controller and each conversation follow its signals.
class ConversationServer : public Part
{
    Q_OBJECT
public:
    // What happens to a conversation; the arguments as noted.
    enum Event {
        State,                // state bits
        CallType,             // call type
        OutgoingVideoBlocked, // bool
        AssociatedFirstCall,  // bool
        Contact,              // contact JID
        ApiDisabledActions,   // action ids
        ShareRestricted,      // bool
        SessionSignal,        // signal name, its arguments
        Dismissed,            // dismisser's name
        RoomApproval,         // RoomApprovalState::State
        RoomSubject,          // text
        FileTransferSupport,  // -
        MeetingSip,           // SubSession::State, negative: gone
        ParticipantJoins,     // contact JID, options (a listed participant takes the options)
        ParticipantLeaves,    // contact JID, reason, affiliation
        GuestRequest,         // guest's name
        ParticipantReader,    // contact JID, bool
        BrixShareStart,       // own (bool)
        BrixShareStop,        // -
        ShareState,           // ShareBase::ShareState
        FloorHolder,          // bool
        ShareFailed,          // BrixClient::BrixLIBERROR, BrixClient::ErrorType
        ShareHandlerError,    // ShareHandler::Error
        ExternalShareInvite,  // inviter, join URL
        End,                  // -
        CallReplaced,         // - (a new call takes the current call's place)
        BackgroundActivation, // - (the conversation asks to come to the foreground)
        ShareActivation,      // - (a share of the conversation is activated)
        ShowUi,               // force the window (bool)
        VestoVisibility,      // bool (the web portal pane)
        SessionOwner,         // bool (the user owns the conversation)
        ConferenceError,      // MyRoom::MeetMeErrorType (the conference refuses a command)
        MeetingSession,       // bool (a meeting of the meeting-only kind)
        RecordingMode,        // int (MediaEngine::CallRecording mode)
        AddingToConference,   // bool (the call is being merged into a conference)
        RoomExists,           // bool (the service has the chat's room)
        BroadcastReplies,     // bool (members may answer in the broadcast room)
        OwnAffiliation,       // int (the user's affiliation in the chat's room)
        PluvoConversation,    // changes (PluvoConversation::apply)
        ActionState,          // core action id, offered (bool), enabled (bool)
        AllowedToInvite,      // bool (more parties may be invited)
        ParticipantMuted,     // contact JID, bool (the participant's call leg is muted)
        ConferenceControl,    // bool (the conversation's call offers conference control)
        RoomMeeting,          // bool (the personal room's meeting runs on the meeting service)
        MeetMeConference,     // started (bool), locked (bool)
        OndrelConference,     // started (bool)
        HistoryFetchAllowed,  // bool (the program may fetch the chat history on showing it)
        // What the conversation's call may do with another conversation's; the conversations
        // controller follows these, as they name two of its conversations.
        TransferAllowed,         // other conversation's JID, bool
        ConferencingOptions,     // other conversation's JID, options (0: none)
        ApiDisabledControlPanel, // bool (the local API switched the call controls off)
        RoomCall,                // call id (the user's leg into the room's conference, for a
                                 // conversation without a call)
    };
    Q_ENUM(Event)

    struct Data
    {
        bool moderatedRoomEnabled = true;
        // The seed's "myRoom.bridges" unless set.
        QStringList directDialBridges;
        QStringList yrvBridges;
        // Every event sent, per conversation JID (lower case): noteEvent by event name.
        QVariantMap events;
        // Names of people the server could not add to a conversation, last time.
        QStringList contactsNotAdded;
        // The personal room's meeting: its room while it runs, how often the user started
        // it, and the contact ids invited to it.
        QString myRoom;
        int myRoomStarts = 0;
        QStringList myRoomInvited;
        // The rooms whose conference the user joined, by room JID (lower case): "owner" (JID),
        // "name", "joins" (how often the user joined) and "call" (the user's newest leg on the
        // call server).
        QVariantMap roomConferences;
        // Who must ask to enter the user's moderated room (everybody, or guests only), and
        // how often the client read these settings.
        bool moderatedRoomAllLocked = false;
        bool moderatedRoomGuestLocked = false;
        int moderatedRoomSettingsReads = 0;
    };

    explicit ConversationServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // false after logging "Zelq: <op>: unknown conversation <jid>" when no conversation took it.
    bool send(const QString& jid, Event event, const QVariantList& args, const char* op);
    // The conversation signals SessionSignal may name.
    static bool isSessionSignal(const QString& name);

    QVariantMap snapshot() const override;
    // The owner starts the personal room's meeting (invited: contact ids): after the round
    // trip the meeting runs (myRoomStarted) and its conversation opens with the room's chat,
    // owned by the user; a meeting already open comes forward instead.
    void startMyRoom(const QString& room, const QString& name, const QString& owner, const QStringList& invited);
    // The user joins the personal room of its owner (JID): after the round trip the user's leg
    // joins the room's conference and the room's conversation, named after the owner as the
    // account knows it, opens with its chat and the call, or the open one takes the call and
    // comes forward.
    void joinRoom(const QString& room, const QString& owner);
    // The client reads the moderated room's settings: moderatedRoomSettingsSent answers after
    // the round trip.
    void readModeratedRoomSettings();

public slots:
    // Conversations and their state (scripts: "conversations.<op>"), on the open session's
    // conversations controller. A conversation is named by the JID it was made with.
    // Makes a conversation (sessionCreated, then its state bits). opts: "incoming" (bool);
    // "kind": "oneToOne" (default), "group", "myRoom", "ucaasMyRoom", "crossLaunch", "pluvo";
    // "call": a call type (CallBasePtr::CallType), for a conversation with a call on the call
    // server (setCallState takes the conversation's JID too); "chat" (bool); "owner" (bool,
    // the user owns the room); "contact" (JID of the conversation's party); "subject" (text);
    // with a chat: "roomName" (text), "broadcast" (bool), "broadcastReplies" (bool, members
    // may answer in the broadcast room), "chatType" (ChatType::Value, else the kind's);
    // "groupChat" (bool, default true: isGroupChatEnabled); "executive" (bool, the call is
    // placed for an executive); "kind" "system" makes the service's own conversation (session
    // kind 3); "external" (bool, with "kind" "pluvo": people outside the company take part);
    // "yrv" (bool, a conference on the video-meeting service). Returns the JID; empty when no
    // session is open or the JID is taken.
    QString createConversation(const QString& jid, const QVariantMap& opts = {});
    // The conversation goes: aboutToBeDestroyed, sessionRemoved, then deleteLater.
    void endConversation(const QString& conversation);
    // The conversation's state bits (CommunicationSession::SessionSubState). A chat bit
    // gained makes a chat, one lost closes it; a call bit lost ends the call.
    void setSessionState(const QString& conversation, int state);
    // The conversation's call changes type (typeChanged, callTypeChanged) or its video block.
    void setCallType(const QString& conversation, int type);
    void setOutgoingVideoBlocked(const QString& conversation, bool blocked);
    void setHasAssociatedFirstCall(const QString& conversation, bool associated);
    // The server hands the conversation's call over to a new call of the same type (a call
    // transferred to the user, or pulled from another device): the new call is placed on the
    // call server and waits there (setCallState); the old one ends there. The conversation
    // keeps its state bits and reports the change (CommunicationSession::replaceCall).
    void replaceCall(const QString& conversation);
    // The conversation's party becomes the contact with that JID (contactChanged).
    void setConversationContact(const QString& conversation, const QString& contact);
    // Action ids (Actions::Action::Id) the local API switched off for the conversation.
    void setApiDisabledActions(const QString& conversation, const QVariantList& actionIds);
    void setShareRestricted(const QString& conversation, bool restricted);
    // Emits one of the conversation's event signals: "participantUpdated",
    // "openShareSelector", "activated", "showContactUrl", "videoCallDowngraded" (no args),
    // "contactCardModeChanged" (mode), "showChatInRightPane" (bool),
    // "showParticipantContactCard" (contact JID, mode). False for another name.
    bool emitSessionSignal(const QString& conversation, const QString& name, const QVariantList& args = {});
    // The user is removed from the conversation by "by" (dismissed).
    void dismissOwnParticipant(const QString& conversation, const QString& by);
    // The moderator's decision on the user's admission (RoomApprovalState::State).
    void setRoomApproval(const QString& conversation, int state);
    void setRoomSubject(const QString& conversation, const QString& subject);
    // The service gains or loses the chat's room (roomExistsChanged).
    void setRoomExists(const QString& conversation, bool exists);
    // The broadcast room's owner allows or stops replies (broadcastReplyAllowedChanged).
    void setBroadcastReplyAllowed(const QString& conversation, bool allowed);
    // The service changes the cloud conversation's own state (PluvoConversation::apply keys:
    // "title", "favorite", "muted", "avatar", "notifications").
    void changePluvoConversation(const QString& conversation, const QVariantMap& changes);
    // The peer's client takes files (fileTransferSupportConfirmed).
    void confirmFileTransferSupport(const QString& conversation);
    // Now and for sessions opened afterwards: the moderated-room feature switch (default on
    // once the session has the handler, session.enableFeature("moderatedRoom")).
    void setModeratedRoomFeatureEnabled(bool enabled);
    // Who must ask to enter the user's moderated room: everybody (allLocked), guests only
    // (guestLocked), or nobody; the client's next read gets it.
    void setModeratedRoomLock(bool allLocked, bool guestLocked);
    // The meeting bridges of the server-side services, now and for later sessions.
    void setKnownBridges(const QStringList& directDial, const QStringList& yrv);
    // A UCaaS personal-room conversation's SIP connection: made when missing, then in the
    // state (SubSession::State); a negative state drops it (sipSessionChanged(null)).
    void setMeetingSipState(const QString& conversation, int state);
    // Whether the program may fetch the chat history when it shows the conversation.
    void setHistoryFetchAllowed(const QString& conversation, bool allowed);

    // Participants of a conversation (by contact JID or name). opts: "affiliation" (int,
    // default 3), "state" (int, default 1: in the chat), "inCall", "muted" (bool),
    // "callHalfId" (text), "meetingId" (text: the participant's id in the room's meeting). A
    // participant already listed takes the options given.
    void participantJoins(const QString& conversation, const QString& contact, const QVariantMap& opts = {});
    // The user's affiliation in the conversation's room (its chat's ownAffiliation).
    void setOwnAffiliation(const QString& conversation, int affiliation);
    // reason: why the participant left (0 left, 1 dismissed, 2 kicked; recorded with the
    // leave); affiliation: the participant's standing then (2 a declined join request).
    void participantLeaves(const QString& conversation, const QString& contact, int reason, int affiliation = 3);
    // A guest waits to be let in (a pending-guest participant).
    void guestRequest(const QString& conversation, const QString& name);
    void setParticipantReader(const QString& conversation, const QString& contact, bool reader);
    // The server's recording mode for the conversation's calls (MediaEngine::CallRecording
    // modes 3, 4, 5; 0 none).
    void setRecordingMode(const QString& conversation, int mode);
    // The conversation's call is (or no longer is) among the calls being merged into a
    // conference (isBeingAddedToConference, CommsSessionController::isSessionBeingAddedToConference).
    void setAddingToConference(const QString& conversation, bool adding);
    // Whether the conversation's provider offers the core action (Actions::Action::Id) and
    // whether it is enabled; kept for a provider made later (CommunicationSession::setActionState).
    void setConversationAction(const QString& conversation, int actionId, bool offered, bool enabled);
    // More parties may (or may not) be invited (isAllowedToInvite, allowedToInviteChanged).
    void setAllowedToInvite(const QString& conversation, bool allowed);

    // Conferences of a conversation.
    // The conversation's audio conference runs (or not) and is locked (or not)
    // (conferenceStateChanged).
    void setMeetMeConference(const QString& conversation, bool started, bool locked);
    // The meeting-edition conference of the conversation runs (or not) (conferenceStateChanged).
    void setOndrelConferenceStarted(const QString& conversation, bool started);
    // The participant's (by contact JID or name) call leg is muted or not (participantMuteChanged).
    void setParticipantMuted(const QString& conversation, const QString& contact, bool muted);
    // The conversation's call gains (or loses) its conference control, a call-actions handler
    // (the participants' callActionsHandlerChanged).
    void setConferenceControl(const QString& conversation, bool present);
    // The UCaaS personal room's meeting runs (or stops) on the meeting service, the user
    // owning it; participants joined with "meetingId" are known to it by that id.
    void setRoomMeeting(const QString& conversation, bool running);

    // Shares of a conversation. A Brix share starts in state Sharing (own) or ViewingShare
    // and the conversation gains the Share bit; stopping it emits shareStopped and drops the
    // bit. failShare emits brixError (BrixClient error and type); stopShareOnError makes
    // the conversation's share handler report stoppedOnError (ShareHandler::Error).
    void startBrixShare(const QString& conversation, bool own);
    void stopBrixShare(const QString& conversation);
    void setShareState(const QString& conversation, int state);
    void setFloorHolder(const QString& conversation, bool floorHolder);
    void failShare(const QString& conversation, int libError, int errorType);
    void stopShareOnError(const QString& conversation, int error);
    // An invitation to a share run elsewhere (invitationReceived).
    void externalShareInvite(const QString& conversation, const QString& inviter, const QString& url);

    // The program asks the peer of the conversation whether its client takes files; the
    // peer's client says yes after timing().fileTransferQueryAnswer.
    void queryFileTransferSupport(const QString& conversation);
    // Adding the named people to a conversation fails: they have no IM address.
    void failAddingContacts(const QStringList& names);
    // Participants and ownership of the conversation with that JID.
    void setSessionOwner(const QString& conversation, bool owner);
    void reportConferenceError(const QString& conversation, int type);
    void setMeetingSession(const QString& conversation, bool meeting);
    // What one conversation's call may do with another's, overriding the defaults.
    void setTransferAllowed(const QString& conversation, const QString& other, bool allowed);
    void setConferencingOptions(const QString& conversation, const QString& other, int options);
    void setApiDisabledControlPanel(const QString& conversation, bool disabled);

signals:
    // Receivers set made when they made the conversation.
    void conversationRequested(const QString& jid, const QVariantMap& opts, bool& made);
    // The conversation with that JID (compared without case) sets handled.
    void conversationEvent(const QString& jid, Zelq::Simulation::ConversationServer::Event event,
                           const QVariantList& args, bool& handled);
    void moderatedRoomEnabledChanged(bool enabled);
    void moderatedRoomSettingsSent(bool allLocked, bool guestLocked);
    void knownBridgesChanged();
    void addingContactsFailed(const QStringList& names);
    void myRoomStarted(const QString& room);

private:
    // The room's conference runs with the user in it: its leg on the call server (one still
    // live stays) and its conversation, shown.
    void openRoomConference(const QString& room, const QString& name, const QString& owner, bool owned);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
