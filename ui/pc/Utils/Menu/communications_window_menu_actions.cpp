#include "Utils/Menu/communications_window_menu_actions.h"

#include "Utils/communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QMetaMethod>

namespace Utils {
namespace Actions {

namespace {

// The conversation state object may not have every slot yet; a missing one leaves the
// action without a target instead of a run-time warning.
bool connectByName(QObject* sender, const char* signal, QObject* receiver, const char* target,
                   bool isSignal)
{
    if (!receiver)
        return false;
    const QByteArray normalized = QMetaObject::normalizedSignature(target);
    const QMetaObject* meta = receiver->metaObject();
    const int index = isSignal ? meta->indexOfSignal(normalized) : meta->indexOfSlot(normalized);
    if (index < 0)
        return false;
    const QMetaObject* senderMeta = sender->metaObject();
    const QMetaMethod signalMethod =
        senderMeta->method(senderMeta->indexOfSignal(QMetaObject::normalizedSignature(signal)));
    const bool connected = QObject::connect(sender, signalMethod, receiver, meta->method(index));
    if (!connected)
        Kwo::Core::Logging::Logger(__FILE__, __LINE__, Q_FUNC_INFO, 4, "AppLogger")
            << "QObject::connect( action, triggered, uiData, " << target << " )"
            << " failed";
    return connected;
}

} // namespace

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(QObject* parent) : QObject(parent) {}

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
    Zelq::Controllers::CommsSessionController* controller, CommunicationSessionUiData* uiData,
    QObject* parent)
    : QObject(parent), m_Contacts(contacts), m_Controller(controller), m_UiData(uiData)
{
    addAction(ActionInviteToMyRoom, "inviteParticipantsToMyRoom()", false);
    addAction(ActionTransferCall, "transferCallTriggered()", false);
    QAction* transferNew = addAction(ActionTransferCallNew, "transferCallTriggered()", false);
    QAction* addNew = addAction(ActionAddParticipantsNew, "addParticipantsTriggered()", false);
    // Picking a new target happens in the conversation's view: bring it up.
    connectByName(transferNew, "triggered()", uiData, "showAndActivateWindow()", true)
        || connectByName(transferNew, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    connectByName(addNew, "triggered()", uiData, "showAndActivateWindow()", true)
        || connectByName(addNew, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    addAction(ActionCallPark, "callParkTriggered()", false);
    addAction(ActionDeleteChatHistory, "deleteChatHistory()", false);
    QAction* open = addAction(ActionOpenTabOrWindow, "showAndActivateWindow()", true);
    if (!connectByName(open, "triggered()", uiData, "showAndActivateWindow()", true))
        connectByName(open, "triggered(bool)", uiData, "showAndActivateWindow(bool)", true);
    addAction(ActionCloseTabOrWindow, "closeUi()", false);
    addAction(ActionHideAudioOnlyWindow, "hideWindow()", true);

    // The call actions wait for the call.
    for (ActionType type : {ActionTransferCall, ActionTransferCallNew, ActionAddParticipantsNew,
                             ActionCallPark})
        m_Actions.value(type)->setEnabled(false);
    setActionTexts();
    if (uiData)
        connect(uiData, &TabData::uiShowModeChanged, this,
                &CommunicationsWindowMenuActions::onUiShowModeChanged);
}

QAction* CommunicationsWindowMenuActions::addAction(ActionType type, const char* target,
                                                    bool isSignal)
{
    auto* action = new QAction(this);
    if (type != ActionOpenTabOrWindow)
        connectByName(action, "triggered()", m_UiData, target, isSignal);
    m_Actions.insert(type, action);
    return action;
}

QAction* CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

Zelq::Controllers::CommunicationSession* CommunicationsWindowMenuActions::session() const
{
    return m_UiData ? m_UiData->getSession() : nullptr;
}

void CommunicationsWindowMenuActions::setActionTexts()
{
    const bool inWindow =
        m_UiData && m_UiData->getUiShowMode() == CommsUIDefs::ShownInWindow;
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        QString text;
        switch (it.key()) {
        case ActionInviteToMyRoom:
            text = tr("Invite to Room");
            break;
        case ActionTransferCall:
            text = tr("Transfer to");
            break;
        case ActionTransferCallNew:
        case ActionAddParticipantsNew:
            text = tr("New");
            break;
        case ActionCallPark:
            text = tr("&Park Call");
            break;
        case ActionDeleteChatHistory:
            text = tr("Delete Chat History");
            break;
        case ActionOpenTabOrWindow:
            text = inWindow ? tr("Show Window") : tr("Show Tab");
            break;
        case ActionCloseTabOrWindow:
            text = inWindow ? tr("Close Window") : tr("Close Tab");
            break;
        case ActionHideAudioOnlyWindow:
            text = tr("Hide Window");
            break;
        case ActionAlwaysOnTop:
            text = tr("Always on Top");
            break;
        case ActionInvalid:
            break;
        }
        it.value()->setText(text);
    }
}

void CommunicationsWindowMenuActions::onUiShowModeChanged() { setActionTexts(); }

void CommunicationsWindowMenuActions::activateCall()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (!commsSession)
        return;
    connect(commsSession, &Zelq::Controllers::CommunicationSession::callStateChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions, Qt::UniqueConnection);
    connect(commsSession, &Zelq::Controllers::CommunicationSession::sessionStateChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions, Qt::UniqueConnection);
    refreshCallSpecificActions();
}

void CommunicationsWindowMenuActions::refreshCallSpecificActions()
{
    Zelq::Controllers::CommunicationSession* commsSession = session();
    if (!commsSession)
        return;
    Zelq::MediaEngine::CallBasePtr* call = commsSession->getCall();
    const int state = call ? call->getCallState() : -1;
    const bool active = state == Zelq::MediaEngine::CallBasePtr::Connected
                        || state == Zelq::MediaEngine::CallBasePtr::OnHold;
    for (ActionType type : {ActionTransferCall, ActionTransferCallNew, ActionCallPark,
                            ActionAddParticipantsNew})
        m_Actions.value(type)->setEnabled(active);
}

void CommunicationsWindowMenuActions::addAlwaysOnTopAction(QML::Window* window)
{
    if (!window)
        return;
    removeAlwaysOnTopAction();
    auto* action = new QAction(this);
    action->setCheckable(true);
    action->setChecked(window->isAlwaysOnTop());
    connect(action, &QAction::triggered, window, &QML::Window::setAlwaysOnTop);
    connect(window, &QML::Window::alwaysOnTopChanged, action, &QAction::setChecked);
    m_Actions.insert(ActionAlwaysOnTop, action);
    setActionTexts();
}

void CommunicationsWindowMenuActions::removeAlwaysOnTopAction()
{
    delete m_Actions.take(ActionAlwaysOnTop);
}

} // namespace Actions
} // namespace Utils
