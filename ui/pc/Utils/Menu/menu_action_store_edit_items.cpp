// The emoji, contact and profile items: the main window's popup-menu handler relays the
// contact items, the conversation's contact card takes the profile items.
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "Utils/menu_handler.h"
#include "Utils/property_notifier_11.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

namespace {

// Shows the item while the card's mode is the given one.
void feedVisibleInCardMode(Menu::MenuItem* menuItem, ContactCardData* card, int mode)
{
    // Parented to the menu item, so the notifier goes when the item does.
    auto* notifier = new PropertyNotifier11(card, "mode", QMetaType::Int, menuItem);
    // The card's mode is a number, while visibility needs a yes or no, so the notifier's bool
    // reading is replaced by a comparison. With mode given as 3, a card in mode 3 reads as true
    // and a card in mode 1 as false.
    notifier->setGetAsBool([notifier, mode]() { return notifier->getAsInt() == mode; });
    MenuItemFeeds::feedVisible(menuItem, notifier);
}

} // namespace

// Connects an item to the main window or to the popup-menu handler, by the op in its table row.
// The New items also get a session state watcher, which the others do not.
void MenuActionStore::connectEditFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Op = Menu::Op;
    // Named as the member so that a missing handler is logged under its own name.
    MenuHandler* const m_MenuHandler = this->m_MenuHandler;
    const Menu::ActionRow* row = Menu::actionRow(id);
    // An id without a row becomes Op::None and falls to the default case, which wires nothing.
    const Op op = row ? row->op : Op::None;
    switch (op) {
    case Op::ShowEmojiPicker:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, (getMainWindow()),
                        &QML::MainWindow::showEmojiPicker);
        break;
    case Op::ShowOwnContactCard:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, (getMainWindow()),
                        &QML::MainWindow::showOwnContactCard);
        break;
    case Op::RemoveContacts:
        // Queued, so the removal starts from the event loop, after the menu's own handling of the
        // click has returned. The avatar items below use the default connection.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_MenuHandler,
                        &MenuHandler::removeContactsTriggered, Qt::QueuedConnection);
        break;
    case Op::ChangeAvatar:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_MenuHandler,
                        &MenuHandler::changeAvatarTriggered);
        break;
    case Op::ClearAvatar:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_MenuHandler,
                        &MenuHandler::clearAvatarTriggered);
        break;
    case Op::NewChat:
    case Op::NewSpace:
    case Op::NewContact:
    case Op::NewGroup: {
        do {
            // Without a handler the session state watcher is skipped too, not just the connection.
            GUARD_BREAK(m_MenuHandler);
            // The four items differ only in the member they call, so one pointer is chosen and
            // connected once. It starts at newChatTriggered, which stays for NewChat; NewGroup,
            // for example, replaces it with addGroupTriggered. A member added here must also
            // return void and take no arguments to fit the pointer's type.
            void (MenuHandler::*relay)() = &MenuHandler::newChatTriggered;
            if (op == Op::NewSpace)
                relay = &MenuHandler::newSpaceTriggered;
            else if (op == Op::NewContact)
                relay = &MenuHandler::newContactTriggered;
            else if (op == Op::NewGroup)
                relay = &MenuHandler::addGroupTriggered;
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_MenuHandler, relay);
            // For these rows the param is a SessionStateWatcherEnabler type, so the table has to
            // hold a valid one. The row cannot be null here, since a null row would have given
            // Op::None.
            connectSessionStateWatcher(SessionStateWatcherEnabler::Type(row->param), menuItem);
        } while (false);
        break;
    }
    default:
        break;
    }
}

void MenuActionStore::connectContactCardItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Id = MenuBar::ActionId;
    // Only a conversation's bar has a card; elsewhere these items stay inert, unlogged.
    ContactCardData* card = getContactCardData();
    if (!card)
        return;
    // Chosen by id and not by the table's op, so a new contact card entry needs a case here as
    // well as a row.
    switch (id) {
    case Id::ESaveProfile:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, card, &ContactCardData::saveDetails);
        // Save and Cancel are tied to the same mode, 3, so they appear and disappear together;
        // Import is tied to mode 1.
        feedVisibleInCardMode(menuItem, card, 3);
        break;
    case Id::ECancelEdit:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, card, &ContactCardData::cancelEdit);
        feedVisibleInCardMode(menuItem, card, 3);
        break;
    case Id::EImportProfile:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, card,
                        &ContactCardData::importFromDirectory);
        // The mode is one of three conditions fed to this item's visibility. The other two are the
        // card's importFromDirectoryPossible and the conversation's infoPaneVisible, which comes
        // from the UI data and not from the card.
        feedVisibleInCardMode(menuItem, card, 1);
        MenuItemFeeds::feedVisible(menuItem,
                                   new Zelq::Utils::PropertyNotifier(
                                       card, "importFromDirectoryPossible", QMetaType::Bool, menuItem));
        MenuItemFeeds::feedVisible(menuItem,
                                   new Zelq::Utils::PropertyNotifier(
                                       getCommsUiData(), "infoPaneVisible", QMetaType::Bool, menuItem));
        break;
    case Id::EAddContact:
        // The details are saved before the contact is added from them.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, card, &ContactCardData::saveDetails);
        // Qt calls the slots of a signal in the order they were connected, so this line must stay
        // below the saveDetails connection. No card mode is fed for this item.
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, card, &ContactCardData::addContact);
        break;
    default:
        break;
    }
}

} // namespace Utils
