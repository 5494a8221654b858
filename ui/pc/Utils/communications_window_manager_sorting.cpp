/*
 * Relays the manager's change of the primary sort field to each conversation's data that was
 * passed to connectUiDataSorting.
 */
#include "Utils/communications_window_manager.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"

namespace Utils {

void CommunicationsWindowManager::connectUiDataSorting(CommunicationSessionUiData* uiData)
{
    CHECKED_CONNECT(this, &CommunicationsWindowManager::primarySortFieldChanged, uiData,
                    &CommunicationSessionUiData::primarySortFieldChanged);
}

} // namespace Utils
