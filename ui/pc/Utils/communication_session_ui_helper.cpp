#include "Utils/communication_session_ui_helper.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QVariant>

namespace Utils {

CommunicationSessionUiHelper::CommunicationSessionUiHelper(Zelq::Sessions::SessionManagerBase* session,
                                                           QObject* commsWindowManager,
                                                           QObject* callServicesEnabler, QObject* parent)
    : QObject(parent)
    , m_Session(session)
    , m_CommsWindowManager(commsWindowManager)
    , m_CallServicesEnabler(callServicesEnabler)
{
}

QString CommunicationSessionUiHelper::getFormCommunicationTitle(QObject* object) const
{
    auto* session = qobject_cast<const Zelq::Controllers::CommunicationSession*>(object);
    if (!session)
        return QString();
    if (session->isGroup()) {
        const Zelq::Controllers::ChatInterface* chat = session->getChat();
        if (chat && !chat->getSubject().isEmpty())
            return chat->getSubject();
        return session->jid();
    }
    const Zelq::Contacts::IContact* contact = session->getContact();
    if (contact && !contact->getDisplayName().isEmpty())
        return contact->getDisplayName();
    return session->jid();
}

QString CommunicationSessionUiHelper::getCallStateText(int callState) const
{
    using Call = Zelq::MediaEngine::CallBasePtr;
    switch (callState) {
    case Call::Calling:
    case Call::Proceeding:
    case Call::RemoteRinging:
        return tr("Calling");
    case Call::Answering:
    case Call::WaitingForUs:
        return tr("Incoming Call");
    case Call::Connected:
    case Call::Accepted:
        return tr("In a Call");
    case Call::OnHold:
    case Call::RemoteHold:
    case Call::BothHold:
    case Call::HoldRequested:
        return tr("On Hold");
    default:
        return tr("Disconnected");
    }
}

bool CommunicationSessionUiHelper::isSessionInWin(QObject* object) const
{
    auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(object);
    auto* manager = qobject_cast<CommunicationsWindowManager*>(m_CommsWindowManager.data());
    return session && manager && manager->getWindow(session);
}

CommunicationSessionUiData* CommunicationSessionUiHelper::getSessionUiData(
    Zelq::Controllers::CommunicationSession* session) const
{
    auto* manager = qobject_cast<CommunicationsWindowManager*>(m_CommsWindowManager.data());
    return session && manager ? manager->getUiData(session) : nullptr;
}

bool CommunicationSessionUiHelper::isRoomInfoPaneSettingOn() const
{
    constexpr int kRoomInfoPaneSetting = 65;
    return Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .value(Zelq::Setting::SettingKey(0, kRoomInfoPaneSetting), true)
        .toBool();
}

void CommunicationSessionUiHelper::setVideoRenderer(int which, QObject* renderer, QObject* object, int) const
{
    auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(object);
    Zelq::MediaEngine::CallBasePtr* call = session ? session->getCall() : nullptr;
    if (!call)
        return;
    const QVariant value = renderer ? QVariant::fromValue(renderer) : QVariant();
    if (which == 1)
        call->setLocalVideoRenderer(value);
    else
        call->setRemoteVideoRenderer(value);
}

} // namespace Utils
