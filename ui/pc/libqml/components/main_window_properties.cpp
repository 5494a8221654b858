#include "libqml/components/main_window.h"

#include "Models/dialpad_buttons_model.h"
#include "Models/left_pane_button_filter.h"
#include "Models/timeline_tabs_model.h"
#include "Providers/factory.h"
#include "Providers/provider_configuration.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Settings/settings_model.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communication_session_ui_helper.h"
#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/vesto_url_loader.h"
#include "Utils/web_button_ui_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/Models/ActiveCommsFilter.h>
#include <Zelq/Models/ActiveCommsModel.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QSortFilterProxyModel>

namespace QML {

QObject* MainWindow::getOwnContact() const
{
    if (!session() || !session()->contactsManager())
        return nullptr;
    return session()->contactsManager()->ownContact().Ptr();
}

bool MainWindow::isSearchView() const
{
    return m_BaseModel && m_FullDirSearch && m_BaseModel->sourceModel() == m_FullDirSearch;
}

bool MainWindow::hasMyRoom() const { return session() && session()->myroomController(); }

bool MainWindow::isPluvoConnected() const { return session() && session()->isPluvoConnected(); }

bool MainWindow::isXmppConnected() const
{
    Zelq::Sessions::XmppSession* xmpp = session() ? session()->xmppSession() : nullptr;
    return xmpp && xmpp->getState() == 3;
}

bool MainWindow::isXmppError() const
{
    return session() && session()->isXmppEnabled() && (session()->isXmppError() || !session()->isXmppAvailable());
}

bool MainWindow::isRosterReceived() const
{
    if (session() && (!session()->isXmppEnabled() || m_OfflineMode))
        return true;
    Zelq::Sessions::SessionManagerBase* current = m_Client ? m_Client->currentSession() : nullptr;
    return isXmppConnected() && current && current->isXmppRosterReceived();
}

bool MainWindow::hasGroups() const
{
    return session() && session()->contactsManager() && !session()->contactsManager()->getGroups(true).isEmpty();
}

bool MainWindow::isEnhancedCallLogsEnabled() const
{
    Zelq::Controllers::QorxCallHistory* history = session() ? session()->qorxCallHistoryController() : nullptr;
    return history && history->isEnhancedCallLogsEnabled();
}

void MainWindow::setLeftAreaWidth(int width)
{
    if (width == m_LeftAreaWidth)
        return;
    m_LeftAreaWidth = width;
    emit leftAreaWidthChanged(width);
}

void MainWindow::setCommunicationAreaWidth(int width)
{
    if (width == m_CommunicationAreaWidth)
        return;
    m_CommunicationAreaWidth = width;
    emit communicationAreaWidthChanged(width);
}

QAbstractItemModel* MainWindow::getActiveCommsFilter() const { return m_ActiveCommsFilter; }
QAbstractItemModel* MainWindow::getLeftpaneButtonsSorted() const { return m_LeftpaneButtonFilter; }
QAbstractItemModel* MainWindow::getLeftpaneButtonsModel() const { return m_LeftpaneButtonsModel; }
QAbstractItemModel* MainWindow::getTimelinetabsSorted() const { return m_TimelineTabsSorted; }
QAbstractItemModel* MainWindow::getTimelinetabsModel() const { return m_TimelineTabsModel; }
QAbstractItemModel* MainWindow::getDialpadButtonsModel() const { return m_DialpadButtonsModel; }

QAbstractItemModel* MainWindow::getCommunicationsModel() const
{
    return m_CommsWindowManager ? m_CommsWindowManager->getCommunicationsModel() : nullptr;
}

QAbstractItemModel* MainWindow::getTabbedCommunicationsModel() const
{
    return m_CommsWindowManager ? m_CommsWindowManager->getTabbedCommunicationsModel() : nullptr;
}

QAbstractItemModel* MainWindow::getAdvPresenceContactModel() const
{
    if (!m_AdvPresenceSearchManager) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_AdvPresenceSearchManager ) failed";
        return nullptr;
    }
    return m_AdvPresenceSearchManager->getModel();
}

QObject* MainWindow::getAdvPresenceSearchManager() const { return m_AdvPresenceSearchManager.data(); }
QObject* MainWindow::getCallSettingsToolbarHelperObject() const { return m_CallSettingsToolbarHelper; }

QObject* MainWindow::getCommsSessionUiHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

QObject* MainWindow::getConfigXml() const { return m_ProvidersFactory ? m_ProvidersFactory->getConfigXml() : nullptr; }
QObject* MainWindow::getSettingsModel() const { return m_SettingsModel.data(); }
QObject* MainWindow::getVestoUrlLoader() const { return m_VestoUrlLoader; }
bool MainWindow::isSingleClickMode() const { return m_SingleClickMode && m_SingleClickMode->value(); }
bool MainWindow::isMessagingPreviewEnabled() const { return m_MessagingPreview && m_MessagingPreview->value(); }
bool MainWindow::isDarkModeEnabled() const { return m_DarkMode && m_DarkMode->value(); }

// No setting of this window keeps favourite conversations on top.
bool MainWindow::isShowFavoriteConversationsOnTop() const { return false; }

void MainWindow::setUserWebCachePath(const QString& path)
{
    if (path.isEmpty() || path == m_UserWebCachePath)
        return;
    m_UserWebCachePath = path;
    emit webCachePathChanged();
}

QDateTime MainWindow::getChatHistoryLastUpdated() const
{
    Zelq::Communications::ImSyncHandler* sync = session() ? session()->getImSyncHandler() : nullptr;
    return sync ? QDateTime::fromMSecsSinceEpoch(sync->getFetchTimestamp()) : QDateTime();
}

void MainWindow::setShowVidizaPresenceDialog(bool show)
{
    if (show == m_ShowVidizaPresenceDialog)
        return;
    m_ShowVidizaPresenceDialog = show;
    emit showVidizaPresenceDialogChanged(show);
}

int MainWindow::getNumberOfActiveCommunications() const { return m_ActiveCommsModel ? m_ActiveCommsModel->rowCount() : 0; }

void MainWindow::setIncomingCall(bool incoming)
{
    if (incoming == m_IncomingCall)
        return;
    m_IncomingCall = incoming;
    emit incomingCallChanged();
}

QString MainWindow::getCallActionIcon(QObject* commsSession, int act) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    QObject* menuActions = conversation && m_CommsWindowManager ? m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return QString();
    return helper->getCallActionIcon(menuActions, conversation, act);
}

QObject* MainWindow::getCallMenuAction(QObject* commsSession, int actionId) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    QObject* menuActions = conversation && m_CommsWindowManager ? m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return nullptr;
    return helper->getCallMenuAction(menuActions, actionId);
}

QVariantList MainWindow::getCallSubMenu(QObject* commsSession, int actionId) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    QObject* menuActions = conversation && m_CommsWindowManager ? m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return QVariantList();
    return helper->getCallSubMenu(menuActions, conversation, actionId);
}

void MainWindow::handleChatButtonClicked(QObject* commsSession)
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    if (conversation && m_CommsWindowManager && m_CommsWindowManager->getCallHelper())
        m_CommsWindowManager->getCallHelper()->handleAboutToAnswer(conversation);
}

QString MainWindow::getDirectoryName() const { return tr("Directory"); }

Zelq::Services::WebButtonHandler* MainWindow::getWebButtonHandler(int index) const
{
    return index >= 0 && index < 4 ? m_WebButtonHandlers[size_t(index)] : nullptr;
}

Utils::WebButtonUiHelper* MainWindow::getWebButtonUiHelper(int index) const
{
    return index >= 0 && index < 4 ? m_WebButtonUiHelpers[size_t(index)] : nullptr;
}

} // namespace QML
