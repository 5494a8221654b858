/*
 * Clears a conversation's file transfers when its state gains the Group bit; a state that already
 * had the bit leaves them alone.
 */
#include "Utils/communications_window_manager.h"

#include "Utils/communication_session_ui_data.h"

#include <Zelq/Controllers/CommunicationSession.h>

namespace Utils {

// uiData must not be null; the caller checks it.
void CommunicationsWindowManager::dropFileTransfersOnGroup(CommunicationSessionUiData* uiData, uint oldState,
                                                           uint newState)
{
    using Session = Zelq::Controllers::CommunicationSession;
    if ((newState & Session::Group) && !(oldState & Session::Group))
        uiData->removeFileTransfers();
}

} // namespace Utils
