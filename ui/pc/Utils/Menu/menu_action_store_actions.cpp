/*
 * Picks the connection that a menu item's row in the action table calls for. connectMenuItem
 * rejects an id without a row, then connectActionItem reads the row's wiring and either connects
 * the item here or hands it to the method for that family. Methods that serve several entries are
 * given the id too, so that they can tell the entries apart. An item marked Elsewhere leaves
 * unconnected, for its view or section to wire.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "libqml/components/login_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

void MenuActionStore::connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    // This check has to come first: connectActionItem dereferences the row without testing it. An
    // id without a row is logged and its item gets no connection.
    if (!Menu::actionRow(id)) {
        KWO_LOG(4) << "invalid id: " << MenuBar::toString(id);
        KWO_LOG(4) << "false" << " failed";
        return;
    }
    connectActionItem(id, menuItem);
}

void MenuActionStore::connectActionItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    const Menu::ActionRow& row = *Menu::actionRow(id);
    using W = Menu::Wiring;
    // There is no default case, so a new Wiring value needs its own case here; without one its
    // items would pass through unconnected.
    switch (row.wiring) {
    case W::Elsewhere:
        // The views wire Edit Server Address, the call toggles, the preview, the meeting's
        // end and full screen; the incoming-call section wires the answer items.
        break;
    case W::Quit:
        // Both conditions must hold: in this variant, a store without conversation data still gets
        // the application's Quit below. The break keeps the item from being wired to both.
        if (Zelq::Setting::Settings::isOndrelVariant() && getCommsUiData()) {
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, getCommsUiData(),
                            &CommunicationSessionUiData::quit, Qt::QueuedConnection);
            break;
        }
        // Queued, so quitting starts from the event loop, after the code that emitted triggered
        // has returned, and not in the middle of the menu's own handling.
        connectMenuItem(menuItem, Providers::MenuActionId::ActionQuit, Qt::QueuedConnection);
        break;
    case W::SignOut:
        connectMenuItem(menuItem, Providers::MenuActionId::ActionSignOut, Qt::QueuedConnection);
        break;
    // Both items need the login window's handler and differ only in the slot: cancelling a sign-in
    // calls the same signout that ends a session.
    case W::SignIn:
    case W::CancelSignIn: {
        QML::LoginWindow* loginWindow = getLoginWindow();
        do {
            GUARD_BREAK(getLoginWindow());
            Zelq::LoginHandler* handler = loginWindow->getLoginHandler();
            if (row.wiring == W::SignIn)
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                                &Zelq::LoginHandler::beginSignin);
            else
                CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                                &Zelq::LoginHandler::signout);
        } while (false);
        break;
    }
    case W::EditAccessCode: {
        QML::LoginWindow* loginWindow = getLoginWindow();
        // The one-pass loop gives GUARD_BREAK something to leave; the case's own break then ends
        // the switch.
        do {
            GUARD_BREAK(getLoginWindow());
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, loginWindow,
                            &QML::LoginWindow::onEditAccessCodeTriggered);
        } while (false);
        break;
    }
    case W::CheckForUpdates:
        connectCheckForUpdatesItem(menuItem);
        break;
    case W::MainWindowView:
        connectMainWindowViewItem(menuItem, id);
        break;
    case W::HistoryMark:
        connectHistoryMarkItem(menuItem, id);
        break;
    case W::MyRoom:
        connectMyRoomItem(menuItem);
        break;
    case W::TeamTelephony:
        connectTeamTelephonyItem(menuItem);
        break;
    case W::TextField:
        connectTextFieldAction(menuItem, id);
        break;
    case W::Volume:
        // The sign of the row's param gives the direction: 1 passes true for up, while 0 or -1
        // passes false for down.
        handleVolumeLevelMenuItem(menuItem, row.param > 0);
        break;
    case W::DeclineOrEndCall:
        connectDeclineAndEndCallMenuItems(menuItem, id);
        break;
    case W::Window:
        connectWindowMenuItem(menuItem, id);
        break;
    case W::Edit:
        connectEditFamilyItem(id, menuItem);
        break;
    case W::ContactCard:
        connectContactCardItem(id, menuItem);
        break;
    case W::Share:
        connectShareFamilyItem(id, menuItem);
        break;
    case W::ParticipantMute:
        connectParticipantMuteItem(id, menuItem);
        break;
    case W::PrivateChat:
        connectPrivateChatItem(menuItem);
        break;
    case W::Moderator:
        connectModeratorItem(id, menuItem);
        break;
    case W::MuteMicrophone:
        connectMuteMicrophoneItem(menuItem);
        break;
    case W::InCallDialpad:
        connectInCallDialpadItem(menuItem);
        break;
    case W::Conference:
        connectConferenceItem(id, menuItem);
        break;
    case W::DismissAll:
        connectDismissAllItem(menuItem);
        break;
    case W::TransferToExecutive:
        connectTransferToExecutiveItem(menuItem);
        break;
    case W::ConversationWindow:
        connectConversationWindowItem(id, menuItem);
        break;
    }
}

} // namespace Utils
