#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;

namespace Zelq {
namespace Contacts {
class Contacts;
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

// The menu actions of one conversation window, found by their type. Each runs a slot or
// signal of the conversation state object.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT
public:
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
        ActionOpenTabOrWindow = 20,
        ActionCloseTabOrWindow = 21,
        ActionHideAudioOnlyWindow = 22,
        ActionAlwaysOnTop = 23,
    };
    Q_ENUM(ActionType)

    // Without a conversation: no actions.
    explicit CommunicationsWindowMenuActions(QObject* parent = nullptr);
    CommunicationsWindowMenuActions(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                    Zelq::Controllers::CommsSessionController* controller,
                                    CommunicationSessionUiData* uiData, QObject* parent);

    // Null for a type this conversation has no action for.
    QAction* getAction(ActionType type) const;
    // One entry per other conversation that session's call can be transferred to
    // (ActionTransferCall) or joined with (ActionAddParticipants), children of parent;
    // none while session has no active call.
    QList<QAction*> createCallTransferOrConferenceActions(Zelq::Controllers::CommunicationSession* session,
                                                          ActionType type, QObject* parent) const;

    // The conversation's call came forward: its actions follow the call from now on.
    void activateCall();

    void addAlwaysOnTopAction(QML::Window* window);
    void removeAlwaysOnTopAction();

public slots:
    void refreshCallSpecificActions();
    void refreshEndCommsAction();
    void onUiShowModeChanged();
    // The call controls: the core decides between hold and resume.
    void holdTriggered();
    void muteMicrophoneTriggered();
    // Ends the call, then the chat and the share, without asking.
    void endCommunicationsTriggered();

private:
    QAction* addAction(ActionType type, const char* target, bool isSignal);
    QAction* addOwnAction(ActionType type, void (CommunicationsWindowMenuActions::*slot)());
    // The call's own changes (its microphone) refresh the call actions too.
    void followCall();
    void setActionTexts();
    Zelq::Controllers::CommunicationSession* session() const;

    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Controllers::CommsSessionController> m_Controller;
    QPointer<CommunicationSessionUiData> m_UiData;
    QMap<ActionType, QAction*> m_Actions;
    QPointer<QObject> m_FollowedCall;
};

} // namespace Actions
} // namespace Utils
