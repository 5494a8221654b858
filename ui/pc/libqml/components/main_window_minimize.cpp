#include "libqml/components/main_window.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/timeline_ui_helper.h"
#include "application.h"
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

bool MainWindow::needsToMinimize() const { return m_NeedsToMinimize; }

void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    if (!session() || !session()->isSfbWindowingModelEnabled())
        m_NeedsToMinimize = needsToMinimize;
}

void MainWindow::handleAboutToMakeLyncCall(const QString&, bool& canSucceed) { canSucceed = true; }

void MainWindow::activeCallsCountChanged() {}

void MainWindow::disableAutoMinimize() { setNeedsToMinimize(false); }

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    if (onTop)
        disableAutoMinimize();
}

void MainWindow::windowFullScreenChanged()
{
    if (isFullscreen())
        disableAutoMinimize();
}

void MainWindow::handleChatChangedActivityToDisableMinimize(const QString&) { disableAutoMinimize(); }

void MainWindow::handleBackgroundActivation()
{
    KWO_LOG(0) << "Background activation asked for";
    requestActivate();
}

} // namespace QML
