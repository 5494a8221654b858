#include "Utils/communication_session_ui_data.h"

#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

namespace {
bool s_CloseConfirmation = false;
}

CommunicationSessionUiData::CommunicationSessionUiData(
    Zelq::Controllers::CommunicationSession* session, Providers::Factory* factory,
    Zelq::Sessions::SessionManagerBase* sessionManager, QObject*, QObject* owner)
    : TabData(owner), m_Session(session), m_Factory(factory), m_SessionManager(sessionManager),
      m_MenuActions(new Actions::CommunicationsWindowMenuActions(this))
{
}

void CommunicationSessionUiData::setCloseConfirmationEnabled(bool enabled)
{
    s_CloseConfirmation = enabled;
}

bool CommunicationSessionUiData::isCloseConfirmationEnabled() { return s_CloseConfirmation; }

bool CommunicationSessionUiData::hasActiveCallOrShare() const
{
    return m_ShareActive || (m_Session && m_Session->getCall());
}

bool CommunicationSessionUiData::canCloseWithoutConfirmation() const
{
    return !(s_CloseConfirmation && hasActiveCallOrShare());
}

void CommunicationSessionUiData::setShareActive(bool active) { m_ShareActive = active; }

void CommunicationSessionUiData::resetVideoRenderers() {}

void CommunicationSessionUiData::setUncheckedIncomingShare(bool unchecked)
{
    if (unchecked == m_UncheckedIncomingShare)
        return;
    m_UncheckedIncomingShare = unchecked;
    emit uncheckedIncomingShareChanged(unchecked);
}

void CommunicationSessionUiData::activateCall() { emit showAndActivateWindow(true); }

} // namespace Utils
