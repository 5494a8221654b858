#include "Utils/Menu/menu_action_store.h"

// XXX-TEMP until the section handlers merge
namespace Utils {
void MenuActionStore::populateHandlerGroup(Menu::MenuModel*, const MenuBarLayoutItem&) {}
void MenuActionStore::createLayoutHandler(Menu::MenuModel*, MenuBar::Context::Value, const MenuBarLayout&) {}
void MenuActionStore::createVoiceMailContactActions(MenuActionStore*, const MenuBarLayout&, Providers::Factory*, CommunicationsWindowManager*) {}
void MenuActionStore::populateCommsContactActions(const MenuBarLayout&) {}
}
