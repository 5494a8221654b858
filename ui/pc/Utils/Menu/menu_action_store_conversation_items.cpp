// The conversation-window items of the menu bar: showing, hiding and opening the
// conversation and its participants pane.
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/comms_ui_defs.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

void MenuActionStore::connectConversationWindowItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Op = Menu::Op;
    const Menu::ActionRow* row = Menu::actionRow(id);
    CommunicationSessionUiData* uiData = getCommsUiData();
    switch (row ? row->op : Op::None) {
    case Op::ShowConversation:
        // Where the conversation shows decides which of the two is offered; both bring it up.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, uiData,
                        &CommunicationSessionUiData::showAndActivateWindow);
        break;
    case Op::HideConversation:
        do {
            GUARD_BREAK(uiData);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, uiData, &CommunicationSessionUiData::hideWindow);
        } while (false);
        break;
    case Op::ShowInfoPane:
        do {
            GUARD_BREAK(uiData);
            const auto view = CommsUIDefs::InfoPaneView(row->param);
            QPointer<CommunicationSessionUiData> target = uiData;
            auto* functor = new Functor(
                [target, view] {
                    if (target)
                        target->setInfoPaneView(view, true);
                },
                menuItem);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, functor, &Functor::exec);
        } while (false);
        break;
    default:
        break;
    }
}

} // namespace Utils
