#include "libqml/components/main_window.h"

#include "Models/dialpad_buttons_model.h"
#include "Models/error_info_model.h"
#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/timeline_tabs_model.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/menu_handler.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/badge_handler.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/functor.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/presence_helper.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/timeline_ui_helper.h"
#include "Utils/vesto_url_loader.h"
#include "Utils/web_button_ui_helper.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/components/main_window_connect.h"
#include "Models/creation_ui_modes.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/Search/SignalMediator.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/ActiveCommsFilter.h>
#include <Zelq/Models/ActiveCommsModel.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/SipUriParser.h>
#include <Zelq/Utils/UserSettingChangeHelper.h>
#include <Zelq/Utils/Utils.h>

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

namespace QML {

namespace {
// The executives of an assistant are the contacts of this kind.
constexpr int kExecutiveContactKind = 0x8000;
constexpr int kContactListKind = 1;
constexpr int kWaitingForUs = 12;

namespace Key = Zelq::Configuration;
// The configuration the client was given with its session; none without a client.
const Key::Config* clientConfig(const Zelq::Client* client) { return client ? client->getConfig() : nullptr; }
} // namespace

MainWindow::MainWindow(Zelq::Client* client, Providers::Factory* factory,
                       Providers::MenuActionProvider* menuActionProvider,
                       Utils::CommunicationsWindowManager* commsWindowManager,
                       Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, false, parent)
    , m_Client(client)
    , m_ProvidersFactory(factory)
    , m_CommsWindowManager(commsWindowManager)
    , m_SettingsModel(settingsModel)
    , m_Session(client ? client->currentSession() : nullptr)
    , m_SipUriParser(std::make_unique<Zelq::Utils::SipUriParser>(client ? client->getConfig() : nullptr))
{
    const bool xmppConfigured = configFlag(clientConfig(client), Key::KContactListActions);
    const bool chatHistoryConfigured = configFlag(clientConfig(client), Key::KChatEnabled);

    connectSessionSignals(xmppConfigured);
    createLeftPaneAndSettings(xmppConfigured, chatHistoryConfigured);
    createWebButtons();

    if (Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr) {
        using Comms = Zelq::Controllers::CommsSessionController;
        CHECKED_CONNECT(comms, &Comms::chatChanged, this, &MainWindow::handleChatChangedActivityToDisableMinimize);
        CHECKED_CONNECT(comms, &Comms::chatActivityChanged, this, &MainWindow::disableAutoMinimize);
    }
    CHECKED_CONNECT(this, &Window::alwaysOnTopChanged, this, &MainWindow::windowAlwaysOnTopChanged);
    CHECKED_CONNECT(this, &Window::isFullscreenChanged, this, &MainWindow::windowFullScreenChanged);
    MW_CONNECT("commsWin", this, &MainWindow::checkVoiceMails, m_CommsWindowManager,
               &Utils::CommunicationsWindowManager::checkVoiceMails);
    MW_CONNECT("commsWin", this, &MainWindow::primarySortFieldChanged, m_CommsWindowManager,
               &Utils::CommunicationsWindowManager::primarySortFieldChanged);
    if (m_Client)
        CHECKED_CONNECT(m_Client, &Zelq::Client::xmppRosterReceivedChanged, this,
                        &MainWindow::xmppRosterReceivedChanged);

    createActiveCommsModels();
    createContactModels();
    createTimeline(chatHistoryConfigured);
    initTestCallSource();
    createActionSources();
    createSearch();
    createDirectory();
    if (Zelq::Controllers::ExecutiveHandler* executives = session() ? session()->getExecutiveHandler() : nullptr)
        CHECKED_CONNECT(executives, &Zelq::Controllers::ExecutiveHandler::personalAssistantStatusReceived, this,
                        &MainWindow::createAdvancePresenceSearch);

    m_ContactMouseOver = new ContactMouseOver(factory, nullptr);
    m_ContactMouseOver->activate();
    m_ContactMouseOver->show();
    m_ContactMouseOver->hide();

    connectCallsAndVoicemail();
    createTimelineModels(chatHistoryConfigured);
    createErrorInfoModel();

    MW_CONNECT("m_SearchManager", m_LeftpaneButtonsModel, &Models::LeftPaneButtonsModel::activeViewChanged,
               m_SearchManager, &Utils::Search::SearchManager::onActiveViewChanged);
    if (m_SearchManager)
        m_SearchManager->onActiveViewChanged(m_LeftpaneButtonsModel->activeView());

    m_LeftpaneButtonFilter = new Models::LeftPaneButtonFilter(session() ? session()->config() : nullptr, this);
    m_LeftpaneButtonFilter->setSourceModel(m_LeftpaneButtonsModel);
    m_LeftpaneButtonFilter->setSortRole(357);
    m_LeftpaneButtonFilter->invalidateFilter();
    m_LeftpaneButtonFilter->sort(0, Qt::AscendingOrder);

    switch (m_LeftpaneButtonsModel->activeView()) {
    case Models::LeftPaneButtonsModel::PluvoHome:
        // No model of this window holds the cloud conversations.
        setBaseModelSource(nullptr, true);
        break;
    case Models::LeftPaneButtonsModel::Directory:
        setBaseModelSource(m_DirectorySortProxy, false);
        break;
    default:
        break;
    }

    connectMenuActions(menuActionProvider, xmppConfigured);
    createMenus(menuActionProvider, alwaysOnTop);
    createLateObjects();
    addWindowShortcuts();
    if (m_TimelineModel)
        m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
    if (Zelq::Communications::ImSyncHandler* sync = session() ? session()->getImSyncHandler() : nullptr)
        CHECKED_CONNECT(sync, &Zelq::Communications::ImSyncHandler::fetchTimestampChanged, this,
                        &MainWindow::chatHistoryLastUpdatedChanged);
    if (Utils::PresenceHelper* presence = factory ? factory->getPresenceHelper() : nullptr)
        CHECKED_CONNECT(presence, &Utils::PresenceHelper::openAdvancedPresenceDialog, this,
                        &MainWindow::onOpenAdvancedPresenceDialog);
    createCreationViewSelection();
}

ContactMouseOver* MainWindow::getContactMouseOver() const { return m_ContactMouseOver; }

Zelq::Sessions::SessionManagerBase* MainWindow::session() const { return m_Session.data(); }

// Steps 3 and 4: call services and the chat connection.
void MainWindow::connectSessionSignals(bool xmppConfigured)
{
    Zelq::Sessions::SessionManagerBase* s = session();
    if (!s)
        return;
    if (Zelq::Services::CallSettingsHandler* services = s->getCallSettingsHandler())
        CHECKED_CONNECT(services, &Zelq::Services::CallSettingsHandler::servicesReady, this, [this] {
            if (m_TimelineFilterFlag == 0)
                emit fetchCallLogs();
        });
    Zelq::Sessions::XmppSession* xmpp = s->xmppSession();
    if (!xmppConfigured || !xmpp)
        return;
    CHECKED_CONNECT(xmpp, &Zelq::Sessions::SubSession::stateChanged, this,
                    [this, xmpp] { onXmppConnectStateChanged(xmpp); });
    if (configFlag(clientConfig(m_Client), Key::KPresenceRules))
        CHECKED_CONNECT(xmpp, &Zelq::Sessions::XmppSession::presenceRulesEnabled, this,
                        &MainWindow::presenceRulesEnabled);
}

// Steps 5 to 8.
void MainWindow::createLeftPaneAndSettings(bool xmppConfigured, bool chatHistoryConfigured)
{
    setTitle(QCoreApplication::applicationName());
    m_CallSettingsToolbarHelper = new Utils::CallSettingsToolbarHelper(
        session(), m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr, this);
    m_LeftpaneButtonsModel = new Models::LeftPaneButtonsModel(session(), this);
    CHECKED_CONNECT(m_LeftpaneButtonsModel, &Models::LeftPaneButtonsModel::activeViewChanged, this,
                    &MainWindow::onActiveViewChanged);

    Zelq::Databases::UserLocalData* userData = session() ? session()->userLocalData() : nullptr;
    m_SingleClickMode = new Zelq::Utils::SettingsValueBool(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode),
                                                           false, userData, this);
    if (Zelq::Setting::Settings::isPluvoVariant()) {
        if (!m_SingleClickMode->value()) {
            m_SingleClickMode->setValue(true);
            processSingleClickModeChanged();
        }
    } else if ((!xmppConfigured || !chatHistoryConfigured) && m_SingleClickMode->value()) {
        m_SingleClickMode->setValue(false);
        processSingleClickModeChanged();
    }
    CHECKED_CONNECT(m_SingleClickMode, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::processSingleClickModeChanged);
    if (m_CallSettingsToolbarHelper)
        CHECKED_CONNECT(m_CallSettingsToolbarHelper, &Utils::CallSettingsToolbarHelper::openCallSettings, this,
                        qOverload<int, int, int>(&MainWindow::openSettingsPage));
}

// Step 9.
void MainWindow::createWebButtons()
{
    Zelq::Configuration::Config* config = m_Client ? m_Client->getConfig() : nullptr;
    if (!config)
        return;
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    for (int index = 0; index < 4; ++index) {
        if (!config->value(Zelq::Configuration::Config::getWebButtonEnabledKey(index)).toBool())
            continue;
        auto* handler = new Zelq::Services::WebButtonHandler(
            session(), config, session() ? session()->contactsManager().Ptr() : nullptr, QStringLiteral("en"),
            index, this);
        handler->setActiveLanguage(language);
        auto* helper = new Utils::WebButtonUiHelper(handler, this);
        m_WebButtonHandlers[size_t(index)] = handler;
        m_WebButtonUiHelpers[size_t(index)] = helper;
        CHECKED_CONNECT(helper, &Utils::WebButtonUiHelper::zulkLinkClicked, this, &MainWindow::zulkLinkClicked);
        CHECKED_CONNECT(helper, &Utils::WebButtonUiHelper::openLinkInTab, this, &MainWindow::onOpenLinkInTab);
    }
}

// Steps 13 to 15.
void MainWindow::createActiveCommsModels()
{
    m_ActiveCommsModel = new Zelq::Models::ActiveCommsModel(
        session() ? session()->commsSessionController() : nullptr, this);
    CHECKED_CONNECT(m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::countChanged, this,
                    &MainWindow::activeCallsCountChanged);
    CHECKED_CONNECT(m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::countChanged, this,
                    &MainWindow::numberOfActiveCommunicationsChanged);

    m_ActiveCommsFilter = new Zelq::Models::ActiveCommsFilter(m_SingleClickMode->value(), this);
    m_ActiveCommsFilter->setSourceModel(m_ActiveCommsModel);
    m_ActiveCommsFilter->sort(0, Qt::DescendingOrder);
    CHECKED_CONNECT(m_SingleClickMode, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::activeCommsFilterChatUpdate);

    m_ActiveModel = new Zelq::Models::SelectionHandler(m_ActiveCommsFilter, this);
    auto* selection = new QItemSelectionModel(m_ActiveModel, this);
    m_ActiveSelectionHandler = new Utils::ActiveSelectionHandler(m_ActiveModel, selection, this);
    CHECKED_CONNECT(selection, &QItemSelectionModel::selectionChanged, this, &MainWindow::activeCommsSelectionChanged);
    m_ActiveModel->setSelectionModel(selection);
    MW_CONNECT("m_ActiveSelectionHandler", m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::selectActiveSession,
               m_ActiveSelectionHandler, &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
    MW_CONNECT("m_ActiveSelectionHandler", this, &MainWindow::selectActiveSession, m_ActiveSelectionHandler,
               &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
}

// Step 16.
void MainWindow::createContactModels()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    m_ContactsSortProxy = new Zelq::Models::ContactGroupSortProxy(session(), this);
    if (contacts)
        m_ContactsSortProxy->setSourceModel(contacts->getContactsModel(kContactListKind));
    m_ContactsSortProxy->sort(0, Qt::AscendingOrder);
    m_BaseModel = new Zelq::Models::SelectionHandler(m_ContactsSortProxy, nullptr);

    m_ContactSelectionHandler = new Utils::ContactSelectionHandler(
        m_BaseModel, new QItemSelectionModel(m_BaseModel, this), contacts, this);
    CHECKED_CONNECT(m_ContactSelectionHandler, &Utils::ContactSelectionHandler::selectionChanged, this,
                    &MainWindow::contactSelectionChanged);
    m_BaseModel->setSelectionModel(m_ContactSelectionHandler->getSelectionModel());

    m_ConversationSelectionHandler = new Utils::TimelineSelectionHandler(
        m_BaseModel, new QItemSelectionModel(m_BaseModel, this), this);
    CHECKED_CONNECT(m_ConversationSelectionHandler, &Utils::TimelineSelectionHandler::selectionChanged, this,
                    &MainWindow::conversationSelectionChanged);
}

// Steps 17 and 18.
void MainWindow::createTimeline(bool chatHistoryConfigured)
{
    int visualVoicemailType = 0;
    if (configFlag(clientConfig(m_Client), Key::KVisualVoiceMail))
        visualVoicemailType = configFlag(clientConfig(m_Client), Key::KVisualVoiceMailSecondType) ? 2 : 1;
    m_TimelineModel = new Zelq::Models::Timeline(
        session(), session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        visualVoicemailType, this);
    CHECKED_CONNECT(this, &MainWindow::callHistoryViewActiveChanged, m_TimelineModel,
                    &Zelq::Models::Timeline::onCallHistoryViewActiveChanged);
    if (session()) {
        CHECKED_CONNECT(this, &MainWindow::callHistoryViewActiveChanged, session(),
                        &Zelq::Sessions::SessionManagerBase::callHistoryViewActiveChanged);
        CHECKED_CONNECT(this, &MainWindow::timelineFilterFlagChanged, session(),
                        &Zelq::Sessions::SessionManagerBase::timelineFilterFlagChanged);
    }
    emit callHistoryViewActiveChanged(m_LeftpaneButtonsModel->activeView() ==
                                      Models::LeftPaneButtonsModel::CallHistory);
    if (chatHistoryConfigured)
        m_TimelineModel->startAddingCommsDbMessages();
}

// Step 20.
void MainWindow::createSearch()
{
    m_SearchManager = new Utils::Search::SearchManager(
        session(), session() ? session()->searchController() : nullptr, m_TimelineModel, false, nullptr, this);
    if (session())
        CHECKED_CONNECT(m_SearchManager, &Utils::Search::SearchManager::searchingStarted, session(),
                        &Zelq::Sessions::SessionManagerBase::callLogDependentOperationStarted);
    for (QObject* handler : m_SearchManager->getPageModelsOfType(350))
        if (auto* timeline = qobject_cast<Utils::TimelineSelectionHandler*>(handler))
            CHECKED_CONNECT(timeline, &Utils::TimelineSelectionHandler::selectionChanged, this,
                            &MainWindow::timelineSelectionChanged);
    for (QObject* handler : m_SearchManager->getPageModelsOfType(333))
        if (auto* contacts = qobject_cast<Utils::ContactSelectionHandler*>(handler))
            CHECKED_CONNECT(contacts, &Utils::ContactSelectionHandler::selectionChanged, this,
                            &MainWindow::contactSelectionChanged);
}

// Step 21.
void MainWindow::createDirectory()
{
    QAbstractItemModel* directory = m_SearchManager->getDirectoryModel();
    if (!directory)
        return;
    m_FullDirSearch = new Zelq::Models::SearchGroups(m_Client ? m_Client->getConfig() : nullptr, this);
    m_DirectoryGroup = m_FullDirSearch->addSearchModel(directory, false);
    if (m_DirectoryGroup)
        m_DirectoryGroup->setName(getDirectoryName());
    Utils::Search::Search* enterprise = m_SearchManager->getQorxEnterpriseSearch();
    if (!enterprise) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_SearchManager->getQorxEnterpriseSearch() ) failed";
    } else if (m_DirectoryGroup) {
        m_DirectoryGroup->setSearching(enterprise->isSearching());
        CHECKED_CONNECT(enterprise, &Utils::Search::Search::searching, m_DirectoryGroup.Ptr(),
                        &Zelq::Contacts::IGroup::setSearching);
    }
    CHECKED_CONNECT(m_FullDirSearch, &QAbstractItemModel::rowsInserted, this, &MainWindow::onFullDirModelUpdated);
    Zelq::Configuration::Config* config = m_Client ? m_Client->getConfig() : nullptr;
    m_DirectoryPresenceLimit = config ? config->value(Key::KDirectoryPresenceLimit).toInt() : 0;

    m_DirectorySortProxy = new Zelq::Models::ContactGroupSortProxy(session(), this);
    m_DirectorySortProxy->setSourceModel(m_FullDirSearch);
    m_DirectorySortProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_DirectorySortProxy->sort(0, Qt::AscendingOrder);
    m_DirectorySortProxyCaseSensitive = new Zelq::Models::ContactGroupSortProxy(session(), this);
    m_DirectorySortProxyCaseSensitive->setSourceModel(m_FullDirSearch);
    m_DirectorySortProxyCaseSensitive->sort(0, Qt::AscendingOrder);
}

// Steps 24 to 27.
void MainWindow::connectCallsAndVoicemail()
{
    Providers::MediaAudioHelper* audio = m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr;
    if (audio && m_TimelineModel) {
        CHECKED_CONNECT(audio, &Providers::MediaAudioHelper::systemMuteChanged, m_TimelineModel,
                        &Zelq::Models::Timeline::mediaMuteChanged);
        CHECKED_CONNECT(audio, &Providers::MediaAudioHelper::systemVolumeChanged, m_TimelineModel,
                        &Zelq::Models::Timeline::mediaVolumeChanged);
    }
    if (Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr) {
        using Calls = Zelq::MediaEngine::CallControllerBase;
        MW_CONNECT("m_TimelineModel", calls, &Calls::outgoingCall, m_TimelineModel, &Zelq::Models::Timeline::pauseMedia);
        MW_CONNECT("m_TimelineModel", calls, &Calls::incomingCall, m_TimelineModel, &Zelq::Models::Timeline::pauseMedia);
        CHECKED_CONNECT(calls, &Calls::callContactSynchronized, this, &MainWindow::onCallContactSynchronized);
        CHECKED_CONNECT(calls, &Calls::callStateChanged, this, &MainWindow::onIncomingCallStateChanged);
    }
    MW_CONNECT("m_TimelineModel", this, &MainWindow::fetchCallLogs, m_TimelineModel,
               &Zelq::Models::Timeline::fetchCallLogs);

    if (Zelq::Services::VoicemailSettingsHandler* voicemail = session() ? session()->getVoicemailSettingsHandler() : nullptr) {
        voiceMailNotifyChanged(voicemail->getUsePhoneMessageWaitingIndicator());
        CHECKED_CONNECT(voicemail, &Zelq::Services::VoicemailSettingsHandler::usePhoneMessageWaitingIndicatorChanged,
                        this, &MainWindow::voiceMailNotifyChanged);
    }
    Zelq::Configuration::Config* sessionConfig = session() ? session()->config() : nullptr;
    if (sessionConfig && sessionConfig->value(Key::KVisualVoiceMail).toBool()) {
        MW_CONNECT("m_TimelineModel", this, &MainWindow::refreshVoiceMails, m_TimelineModel,
                   &Zelq::Models::Timeline::refreshVoiceMails);
        if (m_TimelineModel) {
            CHECKED_CONNECT(m_TimelineModel, &Zelq::Models::Timeline::voicemailDeleteFailed, this,
                            &MainWindow::deleteVoicemailsFailed);
            CHECKED_CONNECT(m_TimelineModel, &Zelq::Models::Timeline::voicemailSetReadStatusFailed, this,
                            &MainWindow::settingVoicemailsReadStatusFailed);
        }
        m_TimelineUiHelper = new Utils::TimelineUiHelper(this);
    }
}

// Steps 28 to 31.
void MainWindow::createTimelineModels(bool chatHistoryConfigured)
{
    m_TimelineTabsModel = new Models::TimeLineTabsModel(session() ? session()->config() : nullptr, this);
    m_TimelineTabsSorted = new QSortFilterProxyModel(this);
    m_TimelineTabsSorted->setSourceModel(m_TimelineTabsModel);
    m_TimelineTabsSorted->setSortRole(357);
    m_TimelineTabsSorted->sort(0, Qt::AscendingOrder);

    applyStoredTimelineFilter();
    loadShowOfflineContacts();

    // The filter is made by the first filter change; until then the list shows everything.
    createTimelineFilter(m_TimelineFilterFlag);
    m_TimelineSelectionModel = new Zelq::Models::SelectionHandler(m_TimelineFilter, this);
    auto* selection = new QItemSelectionModel(m_TimelineSelectionModel, this);
    m_TimelineSelectionHandler = new Utils::TimelineSelectionHandler(m_TimelineSelectionModel, selection, this);
    CHECKED_CONNECT(m_TimelineSelectionHandler, &Utils::TimelineSelectionHandler::selectionChanged, this,
                    &MainWindow::timelineSelectionChanged);
    MW_CONNECT("m_TimelineSelectionHandler", m_SearchManager, &Utils::Search::SearchManager::activeChanged,
               m_TimelineSelectionHandler, &Utils::TimelineSelectionHandler::clearSelection);
    MW_CONNECT("m_ContactSelectionHandler", m_SearchManager, &Utils::Search::SearchManager::activeChanged,
               m_ContactSelectionHandler, &Utils::ContactSelectionHandler::clearSelection);
    m_TimelineSelectionModel->setSelectionModel(selection);

    const Key::Config* config = clientConfig(m_Client);
    const bool historyCounts = configFlag(config, Key::KPresenceEnabled) || chatHistoryConfigured
                               || configFlag(config, Key::KAudioCallsEnabled)
                               || configFlag(config, Key::KDefaultCallTypeChoice);
    m_BadgeHandler = new Utils::BadgeHandler(historyCounts ? m_TimelineModel : nullptr, 1, this);
}

// Step 32.
void MainWindow::createErrorInfoModel()
{
    using Models::ErrorInfoModel;
    using namespace Utils::Settings;
    m_ErrorInfoModel = new ErrorInfoModel(session(), this);
    void (ErrorInfoModel::*activated)(SettingsPageType::Value, SettingsSectionType::Value,
                                      SettingsItemTextId::Value) = &ErrorInfoModel::settingsActivated;
    CHECKED_CONNECT(m_ErrorInfoModel, activated, this,
                    [this](SettingsPageType::Value page, SettingsSectionType::Value section,
                           SettingsItemTextId::Value item) { emit openSettingsPage(int(page), int(section), int(item)); });
    if (m_ProvidersFactory)
        if (Zelq::Actions::Enabler* enabler = m_ProvidersFactory->getCommsSessionWatcherEnabler())
            CHECKED_CONNECT(enabler, &Zelq::Actions::Enabler::enable, m_ErrorInfoModel,
                            &ErrorInfoModel::allowedToStartNewCommsSessionChanged);
    if (!session())
        return;
    using Mediator = Zelq::Controllers::Search::SignalMediator;
    Mediator* mediator = session()->initSearchErrorSignals();
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFailed, m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFailed);
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFixed, m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFixed);
    CHECKED_CONNECT(mediator, &Mediator::outlookFeatureChanged, m_ErrorInfoModel,
                    &ErrorInfoModel::outlookFeatureChanged);
}

// Step 36.
void MainWindow::connectMenuActions(Providers::MenuActionProvider* provider, bool xmppConfigured)
{
    if (!provider)
        return;
    using Providers::MenuActionId;
    auto action = [provider](int id) { return provider->getAction(id); };
    if (QAction* a = action(MenuActionId::ActionSettingsIncomingCalls))
        CHECKED_CONNECT(a, &QAction::triggered, this, [this] { emit openSettingsPage(2, -1, -1); }, Qt::QueuedConnection);
    if (QAction* a = action(MenuActionId::ActionSettingsOutgoingCalls))
        CHECKED_CONNECT(a, &QAction::triggered, this, [this] { emit openSettingsPage(3, -1, -1); }, Qt::QueuedConnection);
    if (QAction* a = action(MenuActionId::ActionAlwaysOnTop))
        CHECKED_CONNECT(a, &QAction::triggered, this, qOverload<bool>(&MainWindow::setAlwaysOnTop));
    if (Zelq::Utils::UserSettingChangeHelper* sortOrder = Zelq::Utils::UserSettingChangeHelper::Instance())
        CHECKED_CONNECT(sortOrder, &Zelq::Utils::UserSettingChangeHelper::contactSortOrderChanged, this,
                        &MainWindow::contactSortByNameChanged);
    if (xmppConfigured) {
        if (QAction* a = action(MenuActionId::ActionContactShowOfflineContacts))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::showOfflineContactsTriggered);
        if (QAction* a = action(MenuActionId::ActionContactShowProfilePhotos))
            MW_CONNECT("m_ProvidersFactory", a, &QAction::triggered, m_ProvidersFactory.data(),
                       &Providers::Factory::showProfilePhotosTriggered);
    }
    if (QAction* a = action(MenuActionId::ActionTestCall))
        CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::testCallTriggered);
    if (QAction* a = action(MenuActionId::ActionCallCenterQueues))
        CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::openCallCenterQueuesSettings);
    Zelq::Sessions::SessionManagerBase* s = session();
    if (s && s->crossLaunchRoomHandler()) {
        if (QAction* a = action(MenuActionId::ActionCopyMeetingLink))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::copyMeetingLink);
        if (QAction* a = action(MenuActionId::ActionEmailMeetingLink))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::emailMeetingLink);
    }
    if (s && s->myroomController()) {
        if (QAction* a = action(MenuActionId::ActionNewMyRoomInvitation))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::onNewMyRoomInvitationTriggered);
        if (QAction* a = action(MenuActionId::ActionEmailGuestInvitation))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::emailGuestLink);
        if (QAction* a = action(MenuActionId::ActionCopyGuestInvitation))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::copyGuestLink);
        if (s->guestHandler())
            if (QAction* a = action(MenuActionId::ActionResetGuestLink))
                CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::resetGuestLink);
    }
}

// Steps 37 and 38.
void MainWindow::createMenus(Providers::MenuActionProvider* provider, bool alwaysOnTop)
{
    m_MenuHandler = new Utils::MenuHandler(session(), m_ProvidersFactory, provider,
                                           m_Client ? m_Client->getConfig() : nullptr, m_ActiveCommsComposite,
                                           m_ContactComposite, m_CommsWindowManager, this);
    m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, alwaysOnTop);
    connectMenuHandler();
    setTextFieldActionsHandler(m_MenuHandler->getTextFieldActionsHandler());

    auto* layout = new Utils::MenuBarLayout(Utils::MenuBar::WindowContext::EMainWindow, Utils::MenuBar::Context::EInvalid);
    Utils::MenuBarLayoutFilter(m_Client ? m_Client->getConfig() : nullptr, layout, false).filter();
    m_MenuBarHandler = new Utils::MenuBarHandler(layout, m_MenuHandler, this);
    m_MenuBarHandler->createActions();
    setContextProperty(QStringLiteral("menuBarHandler"), m_MenuBarHandler);

    // The availability choices of the bar, the tray and the own-contact menus.
    m_MenuActionStore = new Utils::MenuActionStore(session(), this);
    if (m_ProvidersFactory)
        m_MenuActionStore->addAvailabilityMenu(m_ProvidersFactory->getPresenceHelper(), m_MenuBarHandler->getMenuModel());
}

// Steps 39 to 45.
void MainWindow::createLateObjects()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    if (configFlag(clientConfig(m_Client), Key::KExecutiveAssistant)) {
        KWO_LOG(2) << "Creating executives model";
        if (contacts)
            m_ExecutivesModel = contacts->getContactsModel(kExecutiveContactKind);
    }
    if (Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr) {
        using Comms = Zelq::Controllers::CommsSessionController;
        if (!configFlag(clientConfig(m_Client), Key::KOpenUiForAudioCall)) {
            KWO_LOG(0) << "Connect signaling for background activation.";
            CHECKED_CONNECT(comms, &Comms::handleBackgroundActivationChange, this,
                            &MainWindow::handleBackgroundActivation);
        }
        CHECKED_CONNECT(comms, &Comms::droppedOnCommunication, this, &MainWindow::clearSearchField);
    }
    m_DialpadButtonsModel = new Models::DialpadButtonsModel(this);
    m_DialpadButtonsModel->setSourceModel(m_StatusBarActionsProvider);
    m_DialpadButtonsModel->sort(0, Qt::AscendingOrder);
    if (session())
        CHECKED_CONNECT(session(), &Zelq::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, this,
                        &MainWindow::onPresenceOnDemandFeatureEnabled);
    if (configFlag(clientConfig(m_Client), Key::KWebPortalLogin)) {
        Zelq::Configuration::Config* config = m_Client->getConfig();
        m_VestoUrlLoader =
            new Utils::VestoUrlLoader(config->value(Key::KWebPortalLoginUrl).toString(), true, session(), this);
        m_VestoUrlLoader->reload();
        if (Zelq::Setting::Settings(1)
                .value(Zelq::Setting::SettingKey(Zelq::Setting::WebPortalEnabled), true)
                .toBool())
            setVestoEnabled(true);
    }
    Zelq::Databases::UserLocalData* userData = session() ? session()->userLocalData() : nullptr;
    m_MessagingPreview = new Zelq::Utils::SettingsValueBool(
        Zelq::Setting::SettingKey(Zelq::Setting::MessagingPreview), false, userData, this);
    CHECKED_CONNECT(m_MessagingPreview, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::messagingPreviewChanged);
    m_DarkMode = new Zelq::Utils::SettingsValueBool(Zelq::Setting::SettingKey(Zelq::Setting::DarkMode), false,
                                                    userData, this);
    if (Zelq::Setting::Settings::isDesktopTessaroMode() && m_DarkMode->value())
        m_DarkMode->setValue(false);
    CHECKED_CONNECT(m_DarkMode, &Zelq::Utils::SettingsValueBool::valueChanged, this, &MainWindow::updateDarkMode);
    updateDarkMode();
}

// Step 46.
void MainWindow::addWindowShortcuts()
{
    using Utils::KeyboardShortcuts;
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow),
                new Utils::Functor([this] {
                    KWO_LOG(1) << "Show call debug window shortcut hit in main window.";
                    emit showCallDebugInfoWindow();
                }, this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow2),
                new Utils::Functor([this] {
                    KWO_LOG(1) << "Show call debug window shortcut hit in main window 2.";
                    emit showCallDebugInfoWindow();
                }, this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowOndSessionDebugWindow),
                new Utils::Functor([this] { emit showOndSessionDebugWindow(); }, this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sMute), new Utils::Functor([this] {
                    if (isFullscreen() && session() && session()->callController())
                        toggleMicrophoneMuteInOpenCall();
                }, this));
}

// Step 50.
void MainWindow::createCreationViewSelection()
{
    m_CreationViewSelection =
        new CreationViewSelection(session(), session() && session()->isXmppEnabled(), nullptr);
    CHECKED_CONNECT(m_CreationViewSelection->getCreationUiModes(), &Models::CreationUiModes::modeSelected, this,
                    [this](Models::CreationUiModes::Mode mode) { onNewTabModeSelected(int(mode)); });
    m_CreationViewSelection->setAlwaysOnTop(isAlwaysOnTop());
    MW_CONNECT("m_CreationViewSelection", this, &Window::alwaysOnTopChanged, m_CreationViewSelection,
               [this](bool onTop) { m_CreationViewSelection->setAlwaysOnTop(onTop); });
    m_CreationViewSelection->activate();
    m_CreationViewSelection->hide();
}

// The incoming-call flag follows the calls still waiting for an answer.
void MainWindow::onIncomingCallStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state)
{
    Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr;
    if (!call || !calls || calls->callCount() == 0)
        return;
    setIncomingCall(state == kWaitingForUs || calls->countCallsInState(kWaitingForUs) > 0);
}

} // namespace QML
