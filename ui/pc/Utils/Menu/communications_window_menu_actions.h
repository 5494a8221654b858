#pragma once

#include "Utils/enum_to_string.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
class IContact;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Zelq

namespace QML {
class Window;
}

namespace Utils {
class CommunicationSessionUiData;

namespace Actions {

// The menu actions of one conversation, found by their type. Which exist is decided once,
// from the kind of conversation and the configuration; their texts and states follow the
// conversation from then on.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT
public:
    // The numbers are fixed: QML and the menu-bar layout use them.
    enum ActionType {
        ActionInvalid = -1,
        ActionEndCommunications = 0,
        ActionInviteToMyRoom = 1,
        ActionMuteMic = 2,
        ActionHoldCall = 3,
        ActionTransferCall = 4,
        ActionTransferCallNew = 5,
        ActionAddParticipants = 6,
        ActionAddParticipantsNew = 7,
        ActionCallPark = 8,
        ActionCallRecordSubmenu = 9,
        ActionCallRecordStart = 10,
        ActionCallRecordStop = 11,
        ActionDeleteChatHistory = 12,
        ActionEditRoom = 13,
        ActionJoinRoom = 14,
        ActionInviteToMyRoomOne2OneSession = 15,
        ActionJoinHangout = 16,
        ActionViewProfile = 17,
        ActionAddContact = 18,
        ActionEditProfile = 19,
        ActionOpenTabOrWindow = 20,
        ActionCloseTabOrWindow = 21,
        ActionHideAudioOnlyWindow = 22,
        ActionAlwaysOnTop = 23,
        ActionWebPop = 24,
    };
    Q_ENUM(ActionType)

    // Without a conversation state there are no actions.
    CommunicationsWindowMenuActions(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                    Zelq::Controllers::CommsSessionController* controller,
                                    CommunicationSessionUiData* uiData, QObject* parent);

    // Null for a type this conversation has no action for.
    QAction* getAction(ActionType type) const;
    CommunicationSessionUiData* getCommsSessionUiData() const;
    // One entry per conversation the core lets session's call be transferred to
    // (ActionTransferCall) or joined with (ActionAddParticipants), children of parent; an
    // executive's call is transferred to the executives instead. None without an active call.
    QList<QAction*> createCallTransferOrConferenceActions(Zelq::Controllers::CommunicationSession* session,
                                                          ActionType type, QObject* parent) const;

    // The transfer (4) and conference (6) targets of session with their "New" entries, for
    // a popup menu: -1 asks for both; asSubMenus hangs each list on the conversation's own
    // action and gives those actions, else the entries themselves are given.
    QList<QAction*> getCallSubMenus(QWidget* parent, Zelq::Controllers::CommunicationSession* session,
                                    ActionType type, bool asSubMenus) const;

    // The conversation's call came forward: its actions follow the call from now on.
    void activateCall();

    void addAlwaysOnTopAction(QML::Window* window);
    void removeAlwaysOnTopAction();

public slots:
    void sessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                             uint newState, bool incoming);
    void refreshChatSpecificActions();
    void refreshCallSpecificActions();
    // Types 14 to 19, which are never made here.
    void refreshContactSpecificActions();
    void refreshEndCommsAction();
    void setActionTexts();
    // The call controls: the core decides between hold and resume.
    void holdTriggered();
    void muteMicrophoneTriggered();
    // Ends the call, then the chat and the share, without asking.
    void endCommunicationsTriggered();
    void onUiShowModeChanged();
    // Every action is disabled for good once the conversation announces its removal.
    void onSessionRemoved();

protected:
    bool event(QEvent* event) override;

private:
    void createActions();
    void createRecordingActions(int mode);
    QAction* addAction(ActionType type);
    QString actionText(ActionType type) const;
    void setActionText(ActionType type);
    const Zelq::Configuration::Config* actionsConfig() const;
    bool isBroadcast() const;
    bool isRecording() const;
    // Whether other is a transfer (ActionTransferCall) or conference target of session now.
    static bool isTarget(Zelq::Controllers::CommsSessionController* controller,
                         Zelq::Controllers::CommunicationSession* session,
                         Zelq::Controllers::CommunicationSession* other, ActionType type, const QString& ownIdentity);
    void followTarget(QAction* action, Zelq::Controllers::CommunicationSession* session,
                      Zelq::Controllers::CommunicationSession* other, ActionType type,
                      const QString& ownIdentity) const;
    // An executive call's transfer targets: the executive it came from first.
    QList<QAction*> createExecutiveTargets(Zelq::Controllers::CommunicationSession* session,
                                           const QString& diversion, QObject* parent) const;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> diversionContact(const QString& diversion) const;

    QPointer<CommunicationSessionUiData> m_CommsSessionUiData;
    QMap<ActionType, QAction*> m_Actions;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Controllers::CommsSessionController> m_CommsController;
    // Read once: the recording actions made depend on it.
    int m_RecordMode = 0;
};

} // namespace Actions
} // namespace Utils
