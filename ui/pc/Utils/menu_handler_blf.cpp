/*
 * Opens the contact menu for a busy-lamp entry and listens for the choices made in it. The contact
 * first becomes the provider's action source, then the general menu is built from that provider,
 * and custom contact entries are added at a placeholder's position. The finished menu leaves
 * through openMenu.
 */
#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Utils/actions_helper.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

// Runs at every opening of the menu, hence UNIQUE_CONNECT: a second ordinary connection would call
// menuActionTriggered twice for one choice.
void MenuHandler::connectMenuActionTriggered()
{
    if (!m_ActionsProvider) {
        KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";
        return;
    }
    void (Zelq::Actions::Provider::*triggered)(Zelq::Actions::ActionData&, Zelq::Actions::Source&) =
        &Zelq::Actions::Provider::actionTriggered;
    UNIQUE_CONNECT(m_ActionsProvider, triggered, this, &MenuHandler::menuActionTriggered);
}

void MenuHandler::showBlfContactMenu(QObject* contact)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(qobject_cast<Zelq::Contacts::IContact*>(contact));
    registerSessionWatcherEnabler();
    // From now on the busy-lamp window hears of every action chosen in these menus.
    connectMenuActionTriggered();

    // Marks where the custom entries go. It has no parent, so it is deleted by hand, and only
    // after addCustomContactActionsToMenu has used it as anchor. A QAction leaves its menus when
    // deleted.
    auto* placeholder = new QAction(nullptr);
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, placeholder, ActionsHelper::KBusyLamp, false, nullptr);
    addCustomContactActionsToMenu(m_ActionsProvider, menu, placeholder, ActionsHelper::KBusyLamp);
    delete placeholder;
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
