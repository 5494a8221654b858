#pragma once

#include <Zelq/Contacts/ContactPtr.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QMenu;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Communications {
class CallActionsHandler;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Models {
class CommsSessionParticipants;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class CommunicationSessionUiData;

namespace Actions {

// The popup menus of a conversation's participant list: the own participant's and the
// other participants'.
class ParticipantMenuActions : public QObject
{
    Q_OBJECT
public:
    ParticipantMenuActions(Zelq::Sessions::SessionManagerBase* sessionManager,
                           Zelq::Actions::Provider* actionsProvider,
                           CommunicationSessionUiData* uiData, QObject* parent);

    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);
    Zelq::Models::CommsSessionParticipants* getParticipants() const { return m_Participants; }
    Zelq::Communications::CallActionsHandler* getCallActionsHandler() const
    {
        return m_CallActionsHandler;
    }

    // Adds the own participant's entries: muting the own microphone and the own profile.
    void addOwnParticipantMenuActions(QMenu* menu, Zelq::Controllers::CommunicationSession* session,
                                      bool hasPendingGuests);
    // A new menu, owned by the caller, for the given participants (participant objects).
    QMenu* createParticipantMenu(Zelq::Controllers::CommunicationSession* session,
                                 const QList<QObject*>& participants);

public slots:
    void setCallActionsHandler(Zelq::Communications::CallActionsHandler* handler);

    // One participant's entries of the menu bar: each reads the participant from the sending
    // item's "participantids" and, for a room, the room from its "roomJid".
public:
    static void setParticipantIds(const QList<Zelq::Data::CommsSessionParticipant*>& participants,
                                  QObject* object);
public slots:
    // Unmutes a muted participant, mutes any other.
    void onParticipantMuteToggled();
    // Puts the participant out of the room, or, outside rooms, out of the call.
    void dismissTriggered();
    void promoteTriggered();
    void demoteTriggered();
    // Opens a one-to-one chat with the participant.
    void privateGroupChatTriggered();

private:
    // The conversation's participants named by the sender's "participantids".
    QList<Zelq::Data::CommsSessionParticipant*> senderParticipants() const;
    Zelq::Controllers::CommunicationSession* getSession() const;

public slots:
    // The conference of the conversation, for its owner or moderators: everybody at once.
    void lockConferenceTriggered();
    void unlockConferenceTriggered();
    void muteAllTriggered();
    void unmuteAllTriggered();
    // Puts the attendees' names on the clipboard, one a line.
    void copyAttendeesTriggered();
    // Everybody but the user leaves the room roomId (and share, when it runs).
    void dismissAllTriggered(const QString& roomId, QObject* share);

signals:
    void showParticipantProfile(Zelq::Contacts::ContactPtr contact, int mode);
    void toggleMuteSelf();

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    QPointer<CommunicationSessionUiData> m_UiData;
    Zelq::Models::CommsSessionParticipants* m_Participants = nullptr;
    // Not owned, never dereferenced here: handed on to the call menus.
    Zelq::Communications::CallActionsHandler* m_CallActionsHandler = nullptr;
};

} // namespace Actions
} // namespace Utils
