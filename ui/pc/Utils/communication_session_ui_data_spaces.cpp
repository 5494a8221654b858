// The action popover of a cloud conversation.
#include "Utils/communication_session_ui_data_p.h"

#include "Utils/connect_check.h"
#include "libqml/components/pluvo_space_actions_popover.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/PluvoConversation.h>

namespace Utils {

void CommunicationSessionUiData::showSpaceActionsPopover(bool notificationSettings)
{
    Zelq::Controllers::ChatInterface* chat = d->m_Session ? d->m_Session->getChatInterface() : nullptr;
    Zelq::PluvoConversation* conversation = chat ? chat->getPluvoConversation() : nullptr;
    if (!conversation) {
        KWO_LOG(2) << "No cloud conversation for the space actions";
        return;
    }
    // A chat made anew has a conversation object of its own.
    if (d->m_SpaceActionsPopover && d->m_SpaceActionsPopover->getConversation() != conversation)
        delete d->m_SpaceActionsPopover;
    if (!d->m_SpaceActionsPopover) {
        auto* popover = new QML::PluvoSpaceActionsPopover(chat);
        d->m_SpaceActionsPopover = popover;
        // It has no parent: it goes with this object.
        connect(this, &QObject::destroyed, popover, [popover] { delete popover; });
        if (!popover->activate()) {
            delete popover;
            return;
        }
    }
    d->m_SpaceActionsPopover->showAtCursor(notificationSettings);
}

} // namespace Utils
