#include "libqml/components/main_window.h"

#include "Models/timeline_tabs_model.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/selection_handler_base.h"
#include "Utils/timeline_selection_handler.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/contact_mouse_over.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Models/ActiveCommsFilter.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>

#include <QGuiApplication>

namespace QML {

using View = Models::LeftPaneButtonsModel::ActiveViewType;

void MainWindow::setBaseModelSource(QAbstractItemModel* source, bool conversations)
{
    if (!m_BaseModel)
        return;
    m_BaseModel->setSourceModel(source);
    Utils::SelectionHandlerBase* handler = conversations ? static_cast<Utils::SelectionHandlerBase*>(m_ConversationSelectionHandler)
                                                         : m_ContactSelectionHandler;
    m_BaseModel->setSelectionModel(handler ? handler->getSelectionModel() : nullptr);
}

void MainWindow::onActiveViewChanged(View type)
{
    m_ContactSelectionHandler->clearSelection();
    m_ConversationSelectionHandler->clearSelection();
    m_TimelineSelectionHandler->clearSelection();
    m_ActiveSelectionHandler->clearSelection();
    resetContactSources();
    const View previous = View(m_LeftpaneButtonsModel->previousActiveView());

    if (type != View::CallHistory && type != View::ChatHistory) {
        if (type == View::PluvoHome) {
            setBaseModelSource(nullptr, true);
        } else {
            setBaseModelSource(m_ContactsSortProxy, false);
            if (type == View::Contacts) {
                m_ContactsSortProxy->updatePrimarySortField();
            } else if (type == View::Directory) {
                if (m_DirectorySortProxy) {
                    m_DirectorySortProxy->updatePrimarySortField();
                    m_BaseModel->setSourceModel(m_DirectorySortProxy);
                }
                if (m_DirectorySortProxyCaseSensitive)
                    m_DirectorySortProxyCaseSensitive->updatePrimarySortField();
                m_BaseModel->setSelectionModel(m_ContactSelectionHandler->getSelectionModel());
                onFullDirModelUpdated(QModelIndex(), 0, 0);
            }
        }
        emit isSearchViewChanged();
    }
    if (previous == View::CallHistory && m_TimelineFilterFlag == 0 && m_TimelineModel) {
        m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
        m_TimelineModel->clearMissedCalls();
    } else if (previous == View::Settings) {
        KWO_LOG(2) << "changing from settingsView to " << m_LeftpaneButtonsModel->getViewName(type);
        emit leavingSettingsTab();
    }
    if (type == View::Settings) {
        Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(QStringLiteral("settings"));
        if (isSingleClickMode() && m_CommsWindowManager)
            m_CommsWindowManager->openTabSettings();
    }
    emit callHistoryViewActiveChanged(type == View::CallHistory);
    disableAutoMinimize();
    emit activeViewReady(type);
}

void MainWindow::showContactList()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Contacts, 0);
}

void MainWindow::showCallHistory()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::CallHistory, 0);
    if (QObject* from = sender()) {
        const QVariant filter = from->property("timelineFilterType");
        if (filter.isValid())
            setTimelineFilter(filter.toInt());
    }
}

void MainWindow::showMessages()
{
    m_SearchManager->setActive(false);
    if (m_LeftpaneButtonsModel->hasButton(View::ChatHistory)) {
        m_LeftpaneButtonsModel->setActiveView(View::ChatHistory, 0);
        setTimelineFilter(1);
    } else if (m_LeftpaneButtonsModel->hasButton(View::PluvoHome)) {
        m_LeftpaneButtonsModel->setActiveView(View::PluvoHome, 0);
    } else {
        KWO_LOG(4) << "both chatHistoryView and pluvoHome are unavailable";
    }
}

void MainWindow::showRoomsList()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Rooms, 0);
}

void MainWindow::showEnterpriseDirectory()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Directory, 0);
}

void MainWindow::showDialpad()
{
    m_SearchManager->setActive(false);
    if (isSingleClickMode()) {
        m_LeftpaneButtonsModel->setActiveView(View::CallHistory, 0);
        emit forceToShowDialpad();
    } else {
        m_LeftpaneButtonsModel->setActiveView(View::Dialpad, 0);
    }
}

void MainWindow::showDialpadWithText(const QString& phoneNumber)
{
    showDialpad();
    emit dialpadText(phoneNumber);
    doShowAndActivate(true, false);
}

void MainWindow::showWebLinks(int index)
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Web, index);
}

void MainWindow::showVesto()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Vesto, 0);
}

void MainWindow::showSettings()
{
    m_SearchManager->setActive(false);
    m_LeftpaneButtonsModel->setActiveView(View::Settings, 0);
}

void MainWindow::showEmojiPicker() {}

void MainWindow::setTimelineFilter(int filterType)
{
    if (filterType == 0) {
        emit fetchCallLogs();
    } else if (filterType == 2) {
        emit refreshVoiceMails();
        emit fetchVoiceMails();
        if (m_TimelineFilterFlag == 0 && m_LeftpaneButtonsModel->activeView() == View::CallHistory && m_TimelineModel) {
            m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
            m_TimelineModel->clearMissedCalls();
        }
    }
    if (filterType == m_TimelineFilterFlag)
        return;
    m_TimelineFilterFlag = filterType;
    emit timelineFilterFlagChanged(filterType);
    createTimelineFilter(filterType);
    if (m_TimelineTabsModel)
        m_TimelineTabsModel->setCurrentFilter(filterType);
}

void MainWindow::createTimelineFilter(int filterType)
{
    if (!m_TimelineFilter)
        m_TimelineFilter = new Zelq::Models::TimelineFilter(this);
    m_TimelineFilter->resetFilter(filterType);
    m_TimelineFilter->setSourceModel(m_TimelineModel);
}

void MainWindow::setFilterForTimelineTab(int index)
{
    if (m_TimelineTabsModel)
        setTimelineFilter(m_TimelineTabsModel->getFilterType(index));
}

void MainWindow::applyStoredTimelineFilter()
{
    const int stored = m_TimelineTabsModel ? m_TimelineTabsModel->currentFilter() : 1;
    if (stored != 1)
        setTimelineFilter(stored);
}

void MainWindow::processSingleClickModeChanged()
{
    const bool value = isSingleClickMode();
    emit singleClickModeChanged(value);
    if (value && m_LeftpaneButtonsModel && m_LeftpaneButtonsModel->activeView() == View::Settings &&
        m_CommsWindowManager)
        m_CommsWindowManager->openTabSettings();
}

void MainWindow::activeCommsFilterChatUpdate()
{
    if (m_ActiveCommsFilter)
        m_ActiveCommsFilter->setShowChatOnlyMyRoomSessions(isSingleClickMode());
}

void MainWindow::nextContact() { invokeRoot("nextContact"); }
void MainWindow::prevContact() { invokeRoot("prevContact"); }
void MainWindow::openSelection() { invokeRoot("openSelection"); }

void MainWindow::clearSearchField()
{
    invokeRoot("clearSearchField");
    emit dialpadText(QString());
}

void MainWindow::setSearchFieldFocused()
{
    m_SearchManager->setActive(true);
    invokeRoot("setSearchFieldFocused");
}

void MainWindow::selectFirst()
{
    if (auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(m_SearchManager->getSelectionHandler()))
        handler->selectFirstSelectable();
}

void MainWindow::showContactMouseOver(const QVariant& contact)
{
    showChatContactMouseOver(contact, QString(), QVariant());
}

void MainWindow::showChatContactMouseOver(const QVariant& contact, const QString& message, const QVariant& timestamp,
                                          bool isArchivedConversation, bool isMyRoom)
{
    QObject* object = contact.value<QObject*>();
    if (!m_ContactMouseOver || !object || QGuiApplication::focusWindow() != this)
        return;
    m_ContactMouseOver->showForContact(object, false, message, timestamp.toDateTime(), isArchivedConversation, isMyRoom);
}

void MainWindow::showSpaceMouseOver(const QVariant& conversation, const QString& message, const QVariant& timestamp,
                                    bool isArchivedConversation, bool isPluvoSpace)
{
    QObject* object = conversation.value<QObject*>();
    if (!m_ContactMouseOver || !object || QGuiApplication::focusWindow() != this)
        return;
    m_ContactMouseOver->showForConversation(object, message, timestamp.toDateTime(), isArchivedConversation, isPluvoSpace);
}

void MainWindow::hideContactMouseOver()
{
    if (m_ContactMouseOver)
        m_ContactMouseOver->hideMouseOver();
}

void MainWindow::onMessages(const QVariant& voice, const QVariant&)
{
    if (QObject* root = getRootObject())
        root->setProperty("voiceMailMessagesCount", voice);
}

void MainWindow::contactSortByNameChanged(Zelq::Models::Helper::PrimarySortField field)
{
    const View view = View(m_LeftpaneButtonsModel->activeView());
    if (view == View::Contacts) {
        m_ContactsSortProxy->updatePrimarySortField();
    } else if (view == View::Directory) {
        if (m_DirectorySortProxy)
            m_DirectorySortProxy->updatePrimarySortField();
        if (m_DirectorySortProxyCaseSensitive)
            m_DirectorySortProxyCaseSensitive->updatePrimarySortField();
    }
    if (auto* blf = qobject_cast<BlfWindow*>(m_BlfWindow.data()))
        blf->changePrimarySortField(field);
    if (session() && session()->getExecutiveHandler())
        emit executiveCallContactChanged();
    invalidateExecutivesModel();
    emit primarySortFieldChanged();
}

void MainWindow::onFuriganaSelectedChanged()
{
    m_ContactsSortProxy->invalidate();
    if (m_DirectorySortProxy)
        m_DirectorySortProxy->invalidate();
    if (m_DirectorySortProxyCaseSensitive)
        m_DirectorySortProxyCaseSensitive->invalidate();
    invalidateExecutivesModel();
}

void MainWindow::invalidateExecutivesModel()
{
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(m_ExecutivesModel))
        proxy->invalidate();
}

void MainWindow::showOfflineContactsTriggered(bool checked)
{
    m_ContactSelectionHandler->clearSelection();
    if (session() && session()->contactsManager())
        session()->contactsManager()->setFilter(checked ? 0 : 16);
    Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::ShowOfflineContacts), checked);
    m_ShowOfflineContacts = checked;
    emit showOfflineContactsChanged();
}

void MainWindow::loadShowOfflineContacts()
{
    const bool show = Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
                          .value(Zelq::Setting::SettingKey(Zelq::Setting::ShowOfflineContacts), true)
                          .toBool();
    showOfflineContactsTriggered(show);
}

void MainWindow::onXmppConnectStateChanged(Zelq::Sessions::SubSession* subSession)
{
    if (!session() || !subSession)
        return;
    const bool connected = subSession->getState() == 3;
    if (connected == m_XmppConnected)
        return;
    m_XmppConnected = connected;
    Zelq::Controllers::IPresenceController* presence = session()->presenceController();
    const bool offline = presence && presence->isOfflineMode();
    if (offline != m_OfflineMode) {
        m_OfflineMode = offline;
        emit offlineModeChanged();
    }
    emit xmppConnectStateChanged();
}

void MainWindow::onFullDirModelUpdated(const QModelIndex&, int, int)
{
    if (!m_FullDirSearch || !m_LeftpaneButtonsModel || m_LeftpaneButtonsModel->activeView() != View::Directory)
        return;
    for (const Zelq::Contacts::ContactPtr& contact : m_FullDirSearch->getContacts()) {
        if (m_DirectoryPresenceCount >= m_DirectoryPresenceLimit)
            return;
        if (!contact)
            continue;
        const QString jid = contact->getJid();
        if (jid.isEmpty() || !Zelq::Services::Xmpp::XmppJidValidator::validateJid(jid))
            continue;
        contact->setPresenceWatching(true);
        ++m_DirectoryPresenceCount;
    }
}

} // namespace QML
