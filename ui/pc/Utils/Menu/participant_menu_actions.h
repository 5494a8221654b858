#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class AppContext;
class QAction;
class QMenu;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Communications {
class CallActionsHandler;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
class XmppChatController;
} // namespace Controllers
namespace Data {
class CommsSessionParticipant;
}
namespace Models {
class CommsSessionParticipants;
}
namespace Sessions {
class OndrelSession;
class SessionManagerBase;
} // namespace Sessions
} // namespace Zelq

namespace Utils {
class CommunicationSessionUiData;
class MyRoomHelper;

namespace Actions {

// The context menus of a conversation's participant list: the menu of the selected
// participants and the menu of the user's own entry. Every entry carries what its slot needs
// ("participantids", "roomJid", "dismissAll", "share", "contactCardMode"); the slots read it
// back from the sender. The menus only offer what fits the user's role: the service decides.
class ParticipantMenuActions : public QObject
{
    Q_OBJECT
public:
    using Participant = Zelq::Data::CommsSessionParticipant;
    using ParticipantList = QList<Participant*>;
    using Session = Zelq::Controllers::CommunicationSession;

    ParticipantMenuActions(Zelq::Sessions::SessionManagerBase* sessionManager,
                           Zelq::Actions::Provider* actionsProvider, CommunicationSessionUiData* uiData,
                           QObject* parent);

    // A new menu without parent for the selected participants; null without a session.
    QMenu* createParticipantMenu(Session* session, const ParticipantList& participants);
    // Fills the menu of the user's own entry.
    void addOwnParticipantMenuActions(QMenu* menu, Session* session, bool hasPendingGuests);

    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);
    Zelq::Models::CommsSessionParticipants* getParticipants() const;
    Zelq::Communications::CallActionsHandler* getCallActionsHandler() const;

    // Names the participants an entry acts on ("participantids").
    static void setParticipantIds(QObject* object, const ParticipantList& participants);

signals:
    void showParticipantProfile(Zelq::Contacts::ContactPtr contact, Zelq::Utils::ContactCardModes::Mode mode);
    void acceptAllPendingParticipants();
    void dismissAllPendingParticipants();
    void toggleMuteSelf();

public slots:
    void setCallActionsHandler(Zelq::Communications::CallActionsHandler* handler);
    void dismissAllTriggered(const QString& roomJid, QObject* share);
    void participantProfileTriggered();
    void copyAttendeesTriggered();
    void lockConferenceTriggered();
    void unlockConferenceTriggered();
    void muteAllTriggered();
    void unmuteAllTriggered();
    void muteTriggered();
    void dismissTriggered();
    void promoteTriggered();
    void demoteTriggered();
    void onParticipantMuteToggled();
    void acceptAllPendingParticipantsTriggered();
    void dismissAllPendingParticipantsTriggered();
    // The QML participant list's mute button.
    void toggleParticipantMute(const QVariant& participant);
    // Re-texts the sending entry as its participant's mute state changes.
    void participantMuteChanged();
    void unmuteTriggered();
    void privateGroupChatTriggered();

private:
    // Entry builders.
    void addDismissAction(Session* session, QMenu* menu, bool dismissAll);
    void addCallSpecificActions(QMenu* menu, Participant* participant, Session* session);
    void addModeratedRoomLockActions(AppContext* app, QMenu* menu);
    void addPendingGuestParticipantActions(Session* session, QMenu* menu);
    void addAudioMuteActions(QMenu* menu, const ParticipantList& participants, bool all, bool myRoom);
    void addChatAction(QMenu* menu, Zelq::Contacts::IContact* contact, bool myRoom);
    void addProfileActions(QMenu* menu, Zelq::Contacts::IContact* contact);
    void addProviderAction(int id, QMenu* menu, const QString& text, bool separatorFirst);
    bool isUCaaSGroupCall(const Session* session) const;
    const Zelq::Configuration::Config* actionsConfig() const;
    // Mute entries are offered only where the conference lets the user moderate.
    bool muteOffered(bool myRoom) const;
    int ownAffiliation(Session* session) const;

    // Operations.
    void dismissParticipants(const ParticipantList& participants, const QString& roomJid, QObject* share);
    void muteParticipants(const ParticipantList& participants, bool mute);
    void toggleMute(Participant* participant);
    void promote(bool promote);
    void askAboutPendingParticipants(bool accept);
    ParticipantList senderParticipants() const;
    ParticipantList othersThanSelf() const;
    Zelq::Sessions::OndrelSession* meetingSession() const;
    Session* getSession() const;

    Zelq::Sessions::SessionManagerBase* m_SessionManager;
    QPointer<CommunicationSessionUiData> m_UiData;
    QPointer<Zelq::Models::CommsSessionParticipants> m_Participants;
    QPointer<Zelq::Controllers::XmppChatController> m_ChatController;
    QPointer<Zelq::Communications::CallActionsHandler> m_CallActionsHandler;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    QPointer<MyRoomHelper> m_MyRoomHelper;
};

} // namespace Actions
} // namespace Utils
