/*
 * Turns what the user picks in menus into work for the main window. One method connects the menu
 * handler's signals to slots of the window or of the timeline model, so that later choices reach
 * their target without passing through here again. The other goes the opposite way and fires an
 * existing menu action from code. The wiring uses the pointers held in the private data at that
 * moment, so the handler and the models have to be in place before it runs.
 */
#include "libqml/components/main_window_p.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/timeline_ui_helper.h"
#include "app_context.h"
#include "Models/creation_ui_modes.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/components/main_window_connect.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace QML {

// The menu handler reports the user's choices; the history model takes its own directly.
void MainWindow::connectMenuHandler()
{
    using Utils::MenuHandler;
    using Zelq::Models::Timeline;
    // These two signals go to members inherited from Window; the other connections to this object
    // name MainWindow's own members.
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::aboutToOpenMenu, this, &Window::aboutToOpenMenu);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::openMenu, this, &Window::openMenu);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::commActionTriggered, this, &MainWindow::commActionTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::startMyRoom, this, &MainWindow::emitStartMyRoom);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::crossLaunchRoom, this, &MainWindow::crossLaunchRoom);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::changeAvatarTriggered, this, &MainWindow::changeAvatar);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::clearAvatarTriggered, this, &MainWindow::clearAvatar);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::newChatTriggered, this, &MainWindow::onNewChatTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::newSpaceTriggered, this, &MainWindow::onNewSpaceTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::newContactTriggered, this, &MainWindow::onNewContactTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::addGroupTriggered, this, &MainWindow::onNewGroupTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::addContactsToGroup, this, &MainWindow::addContactsToGroupTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::removeContactsFromGroup, this,
                    &MainWindow::removeContactsFromGroupTriggered);
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::removeContactsTriggered, this, &MainWindow::removeContactsTriggered);
    // The receiver is the timeline model itself, taken by its current pointer value. A model
    // assigned to m_TimelineModel after this point would not receive the four clearing signals.
    MW_CONNECT("m_TimelineModel", d->m_MenuHandler, &MenuHandler::clearMissedCallsAndVoiceMails, d->m_TimelineModel,
               &Timeline::clearMissedCallsAndVoiceMails);
    MW_CONNECT("m_TimelineModel", d->m_MenuHandler, &MenuHandler::clearMissedChats, d->m_TimelineModel,
               &Timeline::clearMissedChatItems);
    MW_CONNECT("m_TimelineModel", d->m_MenuHandler, &MenuHandler::clearMissedCalls, d->m_TimelineModel,
               &Timeline::clearMissedCalls);
    MW_CONNECT("m_TimelineModel", d->m_MenuHandler, &MenuHandler::clearUnreadVoiceMails, d->m_TimelineModel,
               &Timeline::clearUnreadVoiceMails);
    // Deleting voice mails goes through the window, unlike the clearing commands above, which
    // leave it out.
    CHECKED_CONNECT(d->m_MenuHandler, &MenuHandler::deleteVoiceMails, this, &MainWindow::deleteVoiceMails);
}

// Signs the user out by way of the provider's own sign-out action, so code and menu share one
// path. If the application context, the provider or the action is absent, the call does nothing
// and reports nothing.
void MainWindow::triggerSignOut()
{
    AppContext* application = AppContext::instance();
    Providers::MenuActionProvider* provider = application ? application->getMenuActionProvider() : nullptr;
    // Activating with Trigger emits the action's triggered signal, so the slots connected to it
    // run just as they do when the user picks the entry.
    if (QAction* signOut = provider ? provider->getAction(Providers::MenuActionId::ActionSignOut) : nullptr)
        signOut->activate(QAction::Trigger);
}

} // namespace QML
