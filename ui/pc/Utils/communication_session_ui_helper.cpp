#include "Utils/communication_session_ui_helper.h"

#include <Zelq/Sessions/SessionManagerBase.h>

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

} // namespace Utils
