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
        // What the conversation's call may do with another conversation's; the conversations
        // controller follows these, as they name two of its conversations.
        TransferAllowed,         // other conversation's JID, bool
        ConferencingOptions,     // other conversation's JID, options (0: none)
        ApiDisabledControlPanel, // bool (the local API switched the call controls off)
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
    };

    explicit ConversationServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // false when no open session made it (none open, or the JID is taken).
    bool create(const QString& jid, const QVariantMap& opts);
    // false after logging "Zelq: <op>: unknown conversation <jid>" when no conversation took it.
    bool send(const QString& jid, Event event, const QVariantList& args, const char* op);
    // The conversation signals SessionSignal may name.
    static bool isSessionSignal(const QString& name);

    void setModeratedRoomEnabled(bool enabled);
    void setKnownBridges(const QStringList& directDial, const QStringList& yrv);
    QVariantMap snapshot() const override;
    // The owner starts the personal room's meeting (invited: contact ids): after the round
    // trip the meeting runs (myRoomStarted) and its conversation opens with the room's chat,
    // owned by the user; a meeting already open comes forward instead.
    void startMyRoom(const QString& room, const QString& name, const QString& owner, const QStringList& invited);

public slots:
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
    void knownBridgesChanged();
    void addingContactsFailed(const QStringList& names);
    void myRoomStarted(const QString& room);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
