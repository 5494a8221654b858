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

void MainWindow::deleteVoicemailsFailed()
{
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->deleteVoicemailsFailed(m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->settingVoicemailsReadStatusFailed(m_ProvidersFactory &&
                                                              m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::voiceMailNotifyChanged(bool) {}

void MainWindow::onCallContactSynchronized(Zelq::Contacts::IContact* contact)
{
    if (contact && contact->isAdHoc())
        emit formCommunicationTitleChangePropertyChanged();
}

void MainWindow::openCreationTab(int mode)
{
    if (m_CommsWindowManager)
        m_CommsWindowManager->createUiDataForCreationUi(mode, {}, QString());
}

void MainWindow::onNewChatTriggered() { openCreationTab(int(Models::CreationUiModes::NewMessage)); }

void MainWindow::onNewSpaceTriggered() { openCreationTab(int(Models::CreationUiModes::NewPluvoSpace)); }

void MainWindow::onNewContactTriggered() { openCreationTab(int(Models::CreationUiModes::NewContact)); }

void MainWindow::onNewGroupTriggered() { openCreationTab(int(Models::CreationUiModes::NewContactGroup)); }

void MainWindow::onNewMyRoomInvitationTriggered()
{
    openCreationTab(int(Models::CreationUiModes::NewMyRoomInvitation));
}

void MainWindow::onNewTabModeSelected(int mode)
{
    if (m_CreationViewSelection)
        m_CreationViewSelection->hide();
    openCreationTab(mode);
}

void MainWindow::clearAvatar() {}

void MainWindow::addContactsToGroupTriggered(int) {}

void MainWindow::removeContactsFromGroupTriggered(int) {}

void MainWindow::removeContactsTriggered() {}

void MainWindow::triggerDeleteAction(int key)
{
    // Backspace edits text elsewhere; it must not remove contacts.
    if (key == Qt::Key_Delete)
        removeContactsTriggered();
}

void MainWindow::deleteVoiceMails() {}

} // namespace QML
