/*
 * Connects menu entries that lead to the main window, the history, the user's room and the team
 * telephony window. The table row of an entry names the operation, and its triggered signal is
 * connected to the matching slot of the window, timeline or session object. Targets are looked up
 * once, while the entry is being wired, so these objects must be reachable from the store by then.
 * An entry whose target is missing is left without that connection.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

// Qt runs the slots of one signal in the order they were connected, so the connection that raises
// the window has to be made before the one that picks the view. If the first one fails, the second
// is not made either.
void MenuActionStore::connectMainWindowViewItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    using QML::MainWindow;
    using Op = Menu::Op;
    const Menu::ActionRow* row = Menu::actionRow(id);
    GUARD_RETURN(row);
    QML::MainWindow* mainWindow = getMainWindow();
    // The window comes forward first, then shows the view.
    if (!CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &QML::Window::showAndActivate))
        return;
    switch (row->op) {
    case Op::ShowSearch:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::setSearchFieldFocused);
        break;
    case Op::ShowContacts:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showContactList);
        break;
    case Op::ShowEnterpriseDirectory:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showEnterpriseDirectory);
        break;
    case Op::ShowDialpad:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showDialpad);
        break;
    case Op::ShowWebLinks: {
        // Copied out of the row for the lambda, which runs long after this method has returned.
        // The entry EShowWebLinks3 has param 2 and so calls showWebLinks(2).
        const int index = row->param;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow,
                        [mainWindow, index] { mainWindow->showWebLinks(index); });
        break;
    }
    case Op::ShowVesto:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showVesto);
        break;
    case Op::ShowCallHistory:
        // One history view: the item carries the filter that showCallHistory applies.
        menuItem->setProperty("timelineFilterType", int(row->param));
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showCallHistory);
        break;
    case Op::ShowMessages:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showMessages);
        break;
    default:
        // Show Main Window only brings the window forward.
        break;
    }
}

void MenuActionStore::connectHistoryMarkItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    using Zelq::Models::Timeline;
    const Menu::ActionRow* row = Menu::actionRow(id);
    GUARD_RETURN(row);
    QML::MainWindow* mainWindow = getMainWindow();
    // The loop runs once; it gives GUARD_BREAK something to leave when a needed object is missing.
    do {
        GUARD_BREAK(mainWindow);
        Timeline* timeline = mainWindow->getTimelineModel();
        // The slot is picked at run time through a member pointer, so one connect serves the four
        // entries. The start value covers the entry that marks the whole history, and the other
        // three operations replace it.
        void (Timeline::*clear)() = &Timeline::clearMissedHistory;
        if (row->op == Menu::Op::ClearMissedCalls)
            clear = &Timeline::clearMissedCalls;
        else if (row->op == Menu::Op::ClearMissedChats)
            clear = &Timeline::clearMissedChatItems;
        else if (row->op == Menu::Op::ClearUnreadVoiceMails)
            clear = &Timeline::clearUnreadVoiceMails;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, timeline, clear);
    } while (false);
}

void MenuActionStore::connectMyRoomItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_SessionMgr);
        // The choice is made at wiring time and the controller comes first: the handler for the
        // other program is asked for just when there is no controller. With neither, the entry
        // stays unconnected and a line is logged.
        if (Zelq::MyRoom::Controller* controller = m_SessionMgr->myroomController()) {
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, controller,
                            [controller] { controller->startMyRoom(QString()); });
        } else if (Zelq::MyRoom::CrossLaunchRoomHandler* crossLaunch = m_SessionMgr->crossLaunchRoomHandler()) {
            // The room lives in another program: hand over to it.
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, crossLaunch,
                            &Zelq::MyRoom::CrossLaunchRoomHandler::onCrossLaunchRoomSession);
        } else {
            KWO_LOG(4) << "false" << " failed";
        }
    } while (false);
}

void MenuActionStore::connectTeamTelephonyItem(Menu::MenuItem* menuItem)
{
    using Zelq::Sessions::Sip::Utils::BlfHolder;
    do {
        GUARD_BREAK(m_SessionMgr);
        // QPointer turns null if the holder is destroyed, which the guard below also covers when
        // there was none to begin with. The vote is filed under the holder and not under the
        // controller, because the later blfControllerAvailable signals come from the holder too.
        QPointer<BlfHolder> blf = m_SessionMgr->getBlf();
        GUARD_BREAK(blf);
        AggregationEnabler* aggregator = menuItem->getAggregator();
        // Until the holder has a controller the item keeps no vote of it: enabled.
        if (Zelq::Contacts::BlfController* controller = blf->blfController())
            aggregator->setEnabledBySender(controller->isControllerReady(), blf);
        CHECKED_CONNECT(blf.data(), &BlfHolder::blfControllerAvailable, aggregator, &AggregationEnabler::setEnabled);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, getMainWindow(), &QML::MainWindow::showBlfWindow);
    } while (false);
}

} // namespace Utils
