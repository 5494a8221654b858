/*
 * Answers the main window's property reads and a few small requests from the user interface. Many
 * getters return a member of the private data, while others work out their answer on each call
 * from the session, the providers factory or the communications window manager, without keeping
 * it. When such an object is missing, the usual answer is null, false or an empty value. The
 * setters store and signal only a real change, and they store first, so that listeners reading the
 * property back see the new value.
 */
#include "libqml/components/main_window_p.h"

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

// The caller gets a bare pointer and no share in the contact's ownership, so it should not be kept
// beyond the contact's life.
QObject* MainWindow::getOwnContact() const
{
    if (!session() || !session()->contactsManager())
        return nullptr;
    return session()->contactsManager()->ownContact().Ptr();
}

bool MainWindow::isSearchView() const
{
    // Both pointers are tested first. Without the test of m_FullDirSearch, a base model with no
    // source would compare null with null and pass for a search view.
    return d->m_BaseModel && d->m_FullDirSearch && d->m_BaseModel->sourceModel() == d->m_FullDirSearch;
}

bool MainWindow::hasMyRoom() const { return session() && session()->myroomController(); }

bool MainWindow::isPluvoConnected() const { return session() && session()->isPluvoConnected(); }

// Asks the session for its state each time instead of reading m_XmppConnected. State 3 is the one
// accepted as connected.
bool MainWindow::isXmppConnected() const
{
    Zelq::Sessions::XmppSession* xmpp = session() ? session()->xmppSession() : nullptr;
    return xmpp && xmpp->getState() == 3;
}

// A service that is enabled but not available counts as an error even if none was reported. With
// XMPP disabled the answer is false, whatever the other two say.
bool MainWindow::isXmppError() const
{
    return session() && session()->isXmppEnabled() && (session()->isXmppError() || !session()->isXmppAvailable());
}

// Tells whether the contact list can be taken as complete. With XMPP disabled or in offline mode
// there is no roster to wait for, so the answer is true at once. With no session it is false,
// because isXmppConnected() then fails.
bool MainWindow::isRosterReceived() const
{
    if (session() && (!session()->isXmppEnabled() || d->m_OfflineMode))
        return true;
    // The roster state comes from the client's current session, while the connection is judged on
    // session(); both have to agree.
    Zelq::Sessions::SessionManagerBase* current = d->m_Client ? d->m_Client->currentSession() : nullptr;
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

// An unchanged width ends here, which stops a listener that writes the same value back from
// starting a loop. Going from 300 to 320 signals 320 once; a second 320 signals nothing.
void MainWindow::setLeftAreaWidth(int width)
{
    if (width == d->m_LeftAreaWidth)
        return;
    d->m_LeftAreaWidth = width;
    emit leftAreaWidthChanged(width);
}

// Follows the same rule as the left area, with a width and a signal of its own.
void MainWindow::setCommunicationAreaWidth(int width)
{
    if (width == d->m_CommunicationAreaWidth)
        return;
    d->m_CommunicationAreaWidth = width;
    emit communicationAreaWidthChanged(width);
}

// Returning these members as QAbstractItemModel pointers needs their complete types, so the
// headers of the concrete models have to stay included above.
QAbstractItemModel* MainWindow::getActiveCommsFilter() const { return d->m_ActiveCommsFilter; }
QAbstractItemModel* MainWindow::getLeftpaneButtonsSorted() const { return d->m_LeftpaneButtonFilter; }
QAbstractItemModel* MainWindow::getLeftpaneButtonsModel() const { return d->m_LeftpaneButtonsModel; }
QAbstractItemModel* MainWindow::getTimelinetabsSorted() const { return d->m_TimelineTabsSorted; }
QAbstractItemModel* MainWindow::getTimelinetabsModel() const { return d->m_TimelineTabsModel; }
QAbstractItemModel* MainWindow::getDialpadButtonsModel() const { return d->m_DialpadButtonsModel; }

// The model is the manager's, not the window's, and is null as long as no manager is set.
QAbstractItemModel* MainWindow::getCommunicationsModel() const
{
    return d->m_CommsWindowManager ? d->m_CommsWindowManager->getCommunicationsModel() : nullptr;
}

QAbstractItemModel* MainWindow::getTabbedCommunicationsModel() const
{
    return d->m_CommsWindowManager ? d->m_CommsWindowManager->getTabbedCommunicationsModel() : nullptr;
}

// Null until createAdvancePresenceSearch() has made the manager. That method signals the change,
// so a view that read null can read again.
QAbstractItemModel* MainWindow::getAdvPresenceContactModel() const
{
    if (!d->m_AdvPresenceSearchManager) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_AdvPresenceSearchManager ) failed";
        return nullptr;
    }
    return d->m_AdvPresenceSearchManager->getModel();
}

QObject* MainWindow::getAdvPresenceSearchManager() const { return d->m_AdvPresenceSearchManager.data(); }
QObject* MainWindow::getCallSettingsToolbarHelperObject() const { return d->m_CallSettingsToolbarHelper; }

QObject* MainWindow::getCommsSessionUiHelper() const
{
    return d->m_ProvidersFactory ? d->m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

QObject* MainWindow::getConfigXml() const { return d->m_ProvidersFactory ? d->m_ProvidersFactory->getConfigXml() : nullptr; }
QObject* MainWindow::getSettingsModel() const { return d->m_SettingsModel.data(); }
QObject* MainWindow::getVestoUrlLoader() const { return d->m_VestoUrlLoader; }
// This and the next two read a setting object that may not exist yet; a missing one counts as
// switched off.
bool MainWindow::isSingleClickMode() const { return d->m_SingleClickMode && d->m_SingleClickMode->value(); }
bool MainWindow::isMessagingPreviewEnabled() const { return d->m_MessagingPreview && d->m_MessagingPreview->value(); }
bool MainWindow::isDarkModeEnabled() const { return d->m_DarkMode && d->m_DarkMode->value(); }

// No setting of this window keeps favourite conversations on top.
bool MainWindow::isShowFavoriteConversationsOnTop() const { return false; }

// An empty path is ignored, so a path once set can be replaced but not cleared.
void MainWindow::setUserWebCachePath(const QString& path)
{
    if (path.isEmpty() || path == d->m_UserWebCachePath)
        return;
    d->m_UserWebCachePath = path;
    emit webCachePathChanged();
}

// The timestamp is in milliseconds since the start of 1970 UTC, so 1000 means one second after it.
// Without a sync handler the result is an invalid QDateTime, which callers can tell by isValid().
QDateTime MainWindow::getChatHistoryLastUpdated() const
{
    Zelq::Communications::ImSyncHandler* sync = session() ? session()->getImSyncHandler() : nullptr;
    return sync ? QDateTime::fromMSecsSinceEpoch(sync->getFetchTimestamp()) : QDateTime();
}

// Opening the dialog again while the flag is still true sends no signal; the flag has to be set
// back to false first.
void MainWindow::setShowVidizaPresenceDialog(bool show)
{
    if (show == d->m_ShowVidizaPresenceDialog)
        return;
    d->m_ShowVidizaPresenceDialog = show;
    emit showVidizaPresenceDialogChanged(show);
}

// Counts the rows of the same model whose emptiness makes activeCallsCountChanged() close or
// minimise the window.
int MainWindow::getNumberOfActiveCommunications() const { return d->m_ActiveCommsModel ? d->m_ActiveCommsModel->rowCount() : 0; }

// The signal carries no value, so listeners have to ask isIncomingCall() and rely on the field
// being set before it.
void MainWindow::setIncomingCall(bool incoming)
{
    if (incoming == d->m_IncomingCall)
        return;
    d->m_IncomingCall = incoming;
    emit incomingCallChanged();
}

// Takes the session as a plain QObject and checks it by qobject_cast, so null or an object of
// another type gives an empty string. The icon needs both the conversation's menu actions and the
// helper; if either is missing the result is empty as well.
QString MainWindow::getCallActionIcon(QObject* commsSession, int act) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        d->m_ProvidersFactory ? d->m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    // The manager is asked only with a valid conversation, so it is not handed a null one.
    QObject* menuActions = conversation && d->m_CommsWindowManager ? d->m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return QString();
    return helper->getCallActionIcon(menuActions, conversation, act);
}

// Finds the menu actions in the same way as getCallActionIcon(), but the helper needs no
// conversation here, just the actions and the id. Null means that there is no such action to
// offer.
QObject* MainWindow::getCallMenuAction(QObject* commsSession, int actionId) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        d->m_ProvidersFactory ? d->m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    QObject* menuActions = conversation && d->m_CommsWindowManager ? d->m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return nullptr;
    return helper->getCallMenuAction(menuActions, actionId);
}

// Resolves its objects like the two methods above and answers with an empty list when one is
// missing, so a caller can loop over the result without a check.
QVariantList MainWindow::getCallSubMenu(QObject* commsSession, int actionId) const
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    Utils::CommunicationSessionUiHelper* helper =
        d->m_ProvidersFactory ? d->m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    QObject* menuActions = conversation && d->m_CommsWindowManager ? d->m_CommsWindowManager->getMenuActions(conversation) : nullptr;
    if (!menuActions || !helper)
        return QVariantList();
    return helper->getCallSubMenu(menuActions, conversation, actionId);
}

// Lets the call helper prepare for answering this conversation. An object that is not a
// communication session, or a missing manager or helper, makes the click do nothing.
void MainWindow::handleChatButtonClicked(QObject* commsSession)
{
    auto* conversation = qobject_cast<Zelq::Controllers::CommunicationSession*>(commsSession);
    if (conversation && d->m_CommsWindowManager && d->m_CommsWindowManager->getCallHelper())
        d->m_CommsWindowManager->getCallHelper()->handleAboutToAnswer(conversation);
}

// Translated on each call, so a language installed later shows at the next read.
QString MainWindow::getDirectoryName() const { return tr("Directory"); }

// Null can mean an index out of range or a place that has no handler yet.
Zelq::Services::WebButtonHandler* MainWindow::getWebButtonHandler(int index) const
{
    // The index is tested for being negative before the conversion: as size_t, -1 would become a
    // huge number. Indexes 0 to 3 reach the array and 4 gives null.
    return index >= 0 && index < 4 ? d->m_WebButtonHandlers[size_t(index)] : nullptr;
}

// Has the same bounds as getWebButtonHandler(); the two checks have to change together with the
// array sizes.
Utils::WebButtonUiHelper* MainWindow::getWebButtonUiHelper(int index) const
{
    return index >= 0 && index < 4 ? d->m_WebButtonUiHelpers[size_t(index)] : nullptr;
}

// Plain reads of the window's data.
int MainWindow::getTimelineFilterFlag() const { return d->m_TimelineFilterFlag; }
bool MainWindow::isMyRoomReady() const { return d->m_MyRoomReady; }
int MainWindow::getDefaultCallActionId() const { return d->m_DefaultCallActionId; }
bool MainWindow::isOfflineMode() const { return d->m_OfflineMode; }
bool MainWindow::isShowOfflineContacts() const { return d->m_ShowOfflineContacts; }
int MainWindow::getLeftAreaWidth() const { return d->m_LeftAreaWidth; }
int MainWindow::getCommunicationAreaWidth() const { return d->m_CommunicationAreaWidth; }
QAbstractItemModel* MainWindow::getExecutivesModel() const { return d->m_ExecutivesModel; }
// Typed access to the pointer that getCallSettingsToolbarHelperObject() returns as a QObject.
Utils::CallSettingsToolbarHelper* MainWindow::getCallSettingsToolbarHelper() const { return d->m_CallSettingsToolbarHelper; }
bool MainWindow::isVestoEnabled() const { return d->m_VestoEnabled; }
QString MainWindow::getUserWebCachePath() const { return d->m_UserWebCachePath; }
bool MainWindow::isShowVidizaPresenceDialog() const { return d->m_ShowVidizaPresenceDialog; }
// Null until onOpenAdvancedPresenceDialog() has run once.
QAbstractItemModel* MainWindow::getRecentNumbersModel() const { return d->m_RecentNumbersModel; }
bool MainWindow::isIncomingCall() const { return d->m_IncomingCall; }
Zelq::Actions::ContactSourceComposite* MainWindow::getContactsSource() const { return d->m_ContactComposite; }
Utils::MenuBarHandler* MainWindow::getMenuBarHandler() const { return d->m_MenuBarHandler; }
Zelq::Models::Timeline* MainWindow::getTimelineModel() const { return d->m_TimelineModel; }
Models::ErrorInfoModel* MainWindow::getErrorInfoModel() const { return d->m_ErrorInfoModel; }
Utils::MenuHandler* MainWindow::getMenuHandler() const { return d->m_MenuHandler; }
Zelq::Actions::Provider* MainWindow::getStatusBarActionsProvider() const { return d->m_StatusBarActionsProvider; }
Zelq::Actions::ActiveCommsSourceComposite* MainWindow::getActiveCommsSource() const { return d->m_ActiveCommsComposite; }
CreationViewSelection* MainWindow::getCreationViewSelection() const { return d->m_CreationViewSelection; }
// The last availability reported to createBlfWindow(), not proof of a window: with the team
// telephony flag off in the configuration, this can be true while getBlfWindow() returns null.
bool MainWindow::isBlfWindowAvailable() const { return d->m_BlfAvailable; }
// Becomes null again when the window is destroyed, so the result should be fetched anew rather
// than stored.
QWindow* MainWindow::getBlfWindow() const { return d->m_BlfWindow; }
Zelq::Models::SelectionHandler* MainWindow::getBaseModel() const { return d->m_BaseModel; }

} // namespace QML
