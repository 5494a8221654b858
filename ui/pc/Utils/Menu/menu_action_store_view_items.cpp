#include "Utils/Menu/menu_action_store.h"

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

void MenuActionStore::connectMainWindowViewItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    using Id = MenuBar::ActionId;
    using QML::MainWindow;
    QML::MainWindow* mainWindow = getMainWindow();
    // The window comes forward first, then shows the view.
    if (!CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &QML::Window::showAndActivate))
        return;
    switch (id) {
    case Id::ESearch:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::setSearchFieldFocused);
        break;
    case Id::EOpenContacts:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showContactList);
        break;
    case Id::EOpenEnterpriseDirectory:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showEnterpriseDirectory);
        break;
    case Id::EShowDialpad:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showDialpad);
        break;
    case Id::EShowWebLinks1:
    case Id::EShowWebLinks2:
    case Id::EShowWebLinks3:
    case Id::EShowWebLinks4: {
        const int index = int(id) - int(Id::EShowWebLinks1);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow,
                        [mainWindow, index] { mainWindow->showWebLinks(index); });
        break;
    }
    case Id::EShowVesto:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showVesto);
        break;
    case Id::EShowCalls:
    case Id::EShowVoiceMails:
        // One history view: the item carries the filter that showCallHistory applies.
        menuItem->setProperty("timelineFilterType", id == Id::EShowCalls ? 0 : 2);
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showCallHistory);
        break;
    case Id::EShowMessages:
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, mainWindow, &MainWindow::showMessages);
        break;
    default:
        // Show Main Window only brings the window forward.
        break;
    }
}

void MenuActionStore::connectHistoryMarkItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    using Id = MenuBar::ActionId;
    using Zelq::Models::Timeline;
    QML::MainWindow* mainWindow = getMainWindow();
    do {
        GUARD_BREAK(mainWindow);
        Timeline* timeline = mainWindow->getTimelineModel();
        void (Timeline::*clear)() = &Timeline::clearMissedHistory;
        if (id == Id::EMarkCallAsViewed)
            clear = &Timeline::clearMissedCalls;
        else if (id == Id::EMarkChatAsViewed)
            clear = &Timeline::clearMissedChatItems;
        else if (id == Id::EMarkVoiceMailAsViewed)
            clear = &Timeline::clearUnreadVoiceMails;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, timeline, clear);
    } while (false);
}

void MenuActionStore::connectMyRoomItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_SessionMgr);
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
