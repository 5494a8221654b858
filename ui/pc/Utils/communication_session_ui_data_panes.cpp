// The pickers a conversation's menu actions open.
#include "Utils/communication_session_ui_data.h"

namespace Utils {

void CommunicationSessionUiData::addParticipantsTriggered() { setAddParticipantsVisible(true); }

void CommunicationSessionUiData::transferCallTriggered() { setCallTransferVisible(true); }

void CommunicationSessionUiData::callParkTriggered()
{
    setCallParkVisible(true);
    // Parking also asks for the window to be shown; the other two pickers only set their flag.
    emit showAndActivateWindow(false);
}

// Clears all three flags, so the caller need not know which picker is open.
void CommunicationSessionUiData::closeContactList()
{
    setCallTransferVisible(false);
    setCallParkVisible(false);
    setAddParticipantsVisible(false);
}

} // namespace Utils
