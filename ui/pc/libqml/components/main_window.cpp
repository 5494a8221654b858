/*
 * Assembles the main window: it creates the models, selection handlers, search, menus and helper
 * windows, keeps them in the private data object d and connects them to the session. Source models
 * come first, then the proxies that sort or filter them, then the selection handlers on top, and
 * most wiring runs through signals of the window itself. The constructor calls the create and
 * connect steps in a fixed order, since later steps read pointers that earlier ones set. Client
 * and session may be missing, in which case the window is still built, with empty models and fewer
 * connections.
 */
#include "libqml/components/main_window_p.h"

#include "app_context.h"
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
// The kind asked of the contacts manager for the contact list, in the same way as the executives'
// kind above.
constexpr int kContactListKind = 1;
// The call state that onIncomingCallStateChanged treats as still waiting for an answer.
constexpr int kWaitingForUs = 12;

namespace Key = Zelq::Configuration;
// The configuration the client was given with its session; none without a client.
const Key::Config* clientConfig(const Zelq::Client* client) { return client ? client->getConfig() : nullptr; }
} // namespace

// The order of the steps matters. createLeftPaneAndSettings makes the left-pane model and
// single-click setting that later steps read unchecked; createTimeline must precede createSearch,
// which hands the timeline to the search manager; createSearch must precede createDirectory, which
// takes its model from that manager. Before moving a step, check which members of d it reads and
// where they are set.
MainWindow::MainWindow(Zelq::Client* client, Providers::Factory* factory,
                       Providers::MenuActionProvider* menuActionProvider,
                       Utils::CommunicationsWindowManager* commsWindowManager,
                       Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, true, false, parent)
    , d(std::make_unique<Private>())
{
    d->m_Client = client;
    d->m_ProvidersFactory = factory;
    d->m_CommsWindowManager = commsWindowManager;
    d->m_SettingsModel = settingsModel;
    // Taken once; the window does not follow the client to a later session.
    d->m_Session = client ? client->currentSession() : nullptr;
    d->m_SipUriParser = std::make_unique<Zelq::Utils::SipUriParser>(client ? client->getConfig() : nullptr);
    // Both flags are read once and handed to the steps, so that they agree on which features are
    // configured. Note the keys: the chat connection depends on the contact list actions, chat
    // history on the chat flag.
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
    // The window's own signals are passed on to the communications window manager, so code in this
    // class only has to emit them.
    MW_CONNECT("commsWin", this, &MainWindow::checkVoiceMails, d->m_CommsWindowManager,
               &Utils::CommunicationsWindowManager::checkVoiceMails);
    MW_CONNECT("commsWin", this, &MainWindow::primarySortFieldChanged, d->m_CommsWindowManager,
               &Utils::CommunicationsWindowManager::primarySortFieldChanged);
    if (d->m_Client)
        CHECKED_CONNECT(d->m_Client, &Zelq::Client::xmppRosterReceivedChanged, this,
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

    // Passing the window along with the callback ties the storing of its settings to this window
    // when the application is about to close.
    if (AppContext* app = AppContext::instance())
        app->onAboutToClose(this, [this] { storeSettings(); });

    d->m_ContactMouseOver = new ContactMouseOver(factory, nullptr);
    // show() creates the platform window and hide() leaves it in place, so the first real use of
    // the hover card does not have to create it.
    d->m_ContactMouseOver->activate();
    d->m_ContactMouseOver->show();
    d->m_ContactMouseOver->hide();

    connectCallsAndVoicemail();
    createTimelineModels(chatHistoryConfigured);
    createErrorInfoModel();

    MW_CONNECT("m_SearchManager", d->m_LeftpaneButtonsModel, &Models::LeftPaneButtonsModel::activeViewChanged,
               d->m_SearchManager, &Utils::Search::SearchManager::onActiveViewChanged);
    // The signal reports only later changes, so the search manager is told the current view by
    // hand.
    if (d->m_SearchManager)
        d->m_SearchManager->onActiveViewChanged(d->m_LeftpaneButtonsModel->activeView());

    // The filter sits between the buttons model and the view: the model keeps its own order, while
    // the proxy drops and sorts rows by role 357, the role the timeline tabs are sorted by too.
    d->m_LeftpaneButtonFilter = new Models::LeftPaneButtonFilter(session() ? session()->config() : nullptr, this);
    d->m_LeftpaneButtonFilter->setSourceModel(d->m_LeftpaneButtonsModel);
    d->m_LeftpaneButtonFilter->setSortRole(357);
    d->m_LeftpaneButtonFilter->invalidateFilter();
    d->m_LeftpaneButtonFilter->sort(0, Qt::AscendingOrder);

    // The active view may already differ from the default at this point, and its change signal
    // will not come again for it. The base model is therefore pointed at the right source here;
    // views without a case keep the contacts proxy set by createContactModels.
    switch (d->m_LeftpaneButtonsModel->activeView()) {
    case Models::LeftPaneButtonsModel::PluvoHome:
        // No model of this window holds the cloud conversations.
        setBaseModelSource(nullptr, true);
        break;
    case Models::LeftPaneButtonsModel::Directory:
        // Uses the proxy made by createDirectory, which must have run before this switch.
        setBaseModelSource(d->m_DirectorySortProxy, false);
        break;
    default:
        break;
    }

    // From here on the interactive parts are added: actions, menus, shortcuts and the creation
    // popup. They come after the models because their handlers work on them.
    connectMenuActions(menuActionProvider, xmppConfigured);
    createMenus(menuActionProvider, alwaysOnTop);
    createLateObjects();
    addWindowShortcuts();
    // Marks the call logs as visited at the moment the window is ready, once the timeline has been
    // set up.
    if (d->m_TimelineModel)
        d->m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
    if (Zelq::Communications::ImSyncHandler* sync = session() ? session()->getImSyncHandler() : nullptr)
        CHECKED_CONNECT(sync, &Zelq::Communications::ImSyncHandler::fetchTimestampChanged, this,
                        &MainWindow::chatHistoryLastUpdatedChanged);
    if (Utils::PresenceHelper* presence = factory ? factory->getPresenceHelper() : nullptr)
        CHECKED_CONNECT(presence, &Utils::PresenceHelper::openAdvancedPresenceDialog, this,
                        &MainWindow::onOpenAdvancedPresenceDialog);
    // Comes last and reads the window's always-on-top state, which it copies to the popup.
    createCreationViewSelection();
}

ContactMouseOver* MainWindow::getContactMouseOver() const { return d->m_ContactMouseOver; }

// Null without a client or a current session, so test the result before calling anything on it.
Zelq::Sessions::SessionManagerBase* MainWindow::session() const { return d->m_Session.data(); }

// Steps 3 and 4: call services and the chat connection.
void MainWindow::connectSessionSignals(bool xmppConfigured)
{
    Zelq::Sessions::SessionManagerBase* s = session();
    if (!s)
        return;
    // The call log is fetched when the call services become ready, but only under filter flag 0.
    // The emitted signal reaches the timeline through the connection made in
    // connectCallsAndVoicemail.
    if (Zelq::Services::CallSettingsHandler* services = s->getCallSettingsHandler())
        CHECKED_CONNECT(services, &Zelq::Services::CallSettingsHandler::servicesReady, this, [this] {
            if (d->m_TimelineFilterFlag == 0)
                emit fetchCallLogs();
        });
    Zelq::Sessions::XmppSession* xmpp = s->xmppSession();
    if (!xmppConfigured || !xmpp)
        return;
    // The flag starts as the connection is, so that its first drop is announced.
    d->m_XmppConnected = xmpp->getState() == Zelq::Sessions::SubSession::Connected;
    // Capturing the session pointer is enough here: it is also the sender, so the lambda runs only
    // when that session emits.
    CHECKED_CONNECT(xmpp, &Zelq::Sessions::SubSession::stateChanged, this,
                    [this, xmpp] { onXmppConnectStateChanged(xmpp); });
    // Presence rules need both the chat connection and their own configuration flag; without the
    // flag the signal is not forwarded.
    if (configFlag(clientConfig(d->m_Client), Key::KPresenceRules))
        CHECKED_CONNECT(xmpp, &Zelq::Sessions::XmppSession::presenceRulesEnabled, this,
                        &MainWindow::presenceRulesEnabled);
}

// Steps 5 to 8.
void MainWindow::createLeftPaneAndSettings(bool xmppConfigured, bool chatHistoryConfigured)
{
    setTitle(QCoreApplication::applicationName());
    d->m_CallSettingsToolbarHelper = new Utils::CallSettingsToolbarHelper(
        session(), d->m_ProvidersFactory ? d->m_ProvidersFactory->getMediaAudioHelper() : nullptr, this);
    // Made this early because createTimeline, createTimelineModels and the constructor all ask it
    // for the active view.
    d->m_LeftpaneButtonsModel = new Models::LeftPaneButtonsModel(session(), this);
    CHECKED_CONNECT(d->m_LeftpaneButtonsModel, &Models::LeftPaneButtonsModel::activeViewChanged, this,
                    &MainWindow::onActiveViewChanged);

    Zelq::Databases::UserLocalData* userData = session() ? session()->userLocalData() : nullptr;
    d->m_SingleClickMode = new Zelq::Utils::SettingsValueBool(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode),
                                                           false, userData, this);
    // The stored single-click setting is corrected to fit the configuration. The Pluvo variant
    // forces it on; elsewhere it is forced off if either XMPP or chat history is not configured.
    // For example, XMPP on, history off and a stored true ends as false, while with both on the
    // user's choice stays.
    if (Zelq::Setting::Settings::isPluvoVariant()) {
        if (!d->m_SingleClickMode->value()) {
            d->m_SingleClickMode->setValue(true);
            // The change handler is connected only further down, so it is called by hand after a
            // correction. It runs before the timeline, contact and search models exist and must
            // not count on them.
            processSingleClickModeChanged();
        }
    } else if ((!xmppConfigured || !chatHistoryConfigured) && d->m_SingleClickMode->value()) {
        d->m_SingleClickMode->setValue(false);
        processSingleClickModeChanged();
    }
    // Connected after the correction, which keeps the handler from running twice for one change.
    CHECKED_CONNECT(d->m_SingleClickMode, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::processSingleClickModeChanged);
    if (d->m_CallSettingsToolbarHelper)
        CHECKED_CONNECT(d->m_CallSettingsToolbarHelper, &Utils::CallSettingsToolbarHelper::openCallSettings, this,
                        qOverload<int, int, int>(&MainWindow::openSettingsPage));
}

// Step 9.
void MainWindow::createWebButtons()
{
    Zelq::Configuration::Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    if (!config)
        return;
    // The user interface language, English if none is stored.
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    // The index is both the configuration slot and the array position, so disabled buttons leave
    // gaps. If only button 2 is enabled, entries 0, 1 and 3 are not set here, and readers of the
    // arrays must allow for that.
    for (int index = 0; index < 4; ++index) {
        if (!config->value(Zelq::Configuration::Config::getWebButtonEnabledKey(index)).toBool())
            continue;
        auto* handler = new Zelq::Services::WebButtonHandler(
            session(), config, session() ? session()->contactsManager().Ptr() : nullptr, QStringLiteral("en"),
            index, this);
        // The handler is constructed with English and switched to the user's language straight
        // after, before its helper is created.
        handler->setActiveLanguage(language);
        auto* helper = new Utils::WebButtonUiHelper(handler, this);
        d->m_WebButtonHandlers[size_t(index)] = handler;
        d->m_WebButtonUiHelpers[size_t(index)] = helper;
        CHECKED_CONNECT(helper, &Utils::WebButtonUiHelper::zulkLinkClicked, this, &MainWindow::zulkLinkClicked);
        CHECKED_CONNECT(helper, &Utils::WebButtonUiHelper::openLinkInTab, this, &MainWindow::onOpenLinkInTab);
    }
}

// Steps 13 to 15.
void MainWindow::createActiveCommsModels()
{
    // Communications pass through a chain: this source model, then the filter, then the selection
    // handler that carries the selection. Each layer takes the previous one as its source, which
    // fixes the order of creation.
    d->m_ActiveCommsModel = new Zelq::Models::ActiveCommsModel(
        session() ? session()->commsSessionController() : nullptr, this);
    CHECKED_CONNECT(d->m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::countChanged, this,
                    &MainWindow::activeCallsCountChanged);
    // One count change feeds two signals of the window, so both kinds of listeners stay in step.
    CHECKED_CONNECT(d->m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::countChanged, this,
                    &MainWindow::numberOfActiveCommunicationsChanged);

    // The filter takes the single-click value at construction; later changes arrive through the
    // connection below, which is why the setting must already exist.
    d->m_ActiveCommsFilter = new Zelq::Models::ActiveCommsFilter(d->m_SingleClickMode->value(), this);
    d->m_ActiveCommsFilter->setSourceModel(d->m_ActiveCommsModel);
    d->m_ActiveCommsFilter->sort(0, Qt::DescendingOrder);
    CHECKED_CONNECT(d->m_SingleClickMode, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::activeCommsFilterChatUpdate);

    d->m_ActiveModel = new Zelq::Models::SelectionHandler(d->m_ActiveCommsFilter, this);
    // The selection model is built on the outermost model. Qt ties indexes to the model that made
    // them, so indexes from the filter or the source would not be valid in it.
    auto* selection = new QItemSelectionModel(d->m_ActiveModel, this);
    d->m_ActiveSelectionHandler = new Utils::ActiveSelectionHandler(d->m_ActiveModel, selection, this);
    CHECKED_CONNECT(selection, &QItemSelectionModel::selectionChanged, this, &MainWindow::activeCommsSelectionChanged);
    d->m_ActiveModel->setSelectionModel(selection);
    // Two sources ask for the same lookup: the model, when it wants a session selected, and the
    // window through its own signal.
    MW_CONNECT("m_ActiveSelectionHandler", d->m_ActiveCommsModel, &Zelq::Models::ActiveCommsModel::selectActiveSession,
               d->m_ActiveSelectionHandler, &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
    MW_CONNECT("m_ActiveSelectionHandler", this, &MainWindow::selectActiveSession, d->m_ActiveSelectionHandler,
               &Utils::ActiveSelectionHandler::activeSelectionSessionLookup);
}

// Step 16.
void MainWindow::createContactModels()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    d->m_ContactsSortProxy = new Zelq::Models::ContactGroupSortProxy(session(), this);
    // Without contacts the proxy has no source and simply stays empty, so the layers above it can
    // be built all the same.
    if (contacts)
        d->m_ContactsSortProxy->setSourceModel(contacts->getContactsModel(kContactListKind));
    d->m_ContactsSortProxy->sort(0, Qt::AscendingOrder);
    d->m_BaseModel = new Zelq::Models::SelectionHandler(d->m_ContactsSortProxy, nullptr);

    // Contacts and conversations are two handlers over the same base model, each with its own
    // selection model, so a selection in one does not by itself alter the other. The base model is
    // given the contact one as its selection model.
    d->m_ContactSelectionHandler = new Utils::ContactSelectionHandler(
        d->m_BaseModel, new QItemSelectionModel(d->m_BaseModel, this), contacts, this);
    CHECKED_CONNECT(d->m_ContactSelectionHandler, &Utils::ContactSelectionHandler::selectionChanged, this,
                    &MainWindow::contactSelectionChanged);
    d->m_BaseModel->setSelectionModel(d->m_ContactSelectionHandler->getSelectionModel());

    d->m_ConversationSelectionHandler = new Utils::TimelineSelectionHandler(
        d->m_BaseModel, new QItemSelectionModel(d->m_BaseModel, this), this);
    CHECKED_CONNECT(d->m_ConversationSelectionHandler, &Utils::TimelineSelectionHandler::selectionChanged, this,
                    &MainWindow::conversationSelectionChanged);
}

// Steps 17 and 18.
void MainWindow::createTimeline(bool chatHistoryConfigured)
{
    // 0 means no visual voicemail, 1 the first type and 2 the second. The second-type flag counts
    // only together with the main one: with the main flag off and the second on, the type stays 0.
    int visualVoicemailType = 0;
    if (configFlag(clientConfig(d->m_Client), Key::KVisualVoiceMail))
        visualVoicemailType = configFlag(clientConfig(d->m_Client), Key::KVisualVoiceMailSecondType) ? 2 : 1;
    d->m_TimelineModel = new Zelq::Models::Timeline(
        session(), session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        visualVoicemailType, this);
    // The window announces whether the call history is in view; the timeline and the session both
    // listen, so neither has to know the left pane.
    CHECKED_CONNECT(this, &MainWindow::callHistoryViewActiveChanged, d->m_TimelineModel,
                    &Zelq::Models::Timeline::onCallHistoryViewActiveChanged);
    if (session()) {
        CHECKED_CONNECT(this, &MainWindow::callHistoryViewActiveChanged, session(),
                        &Zelq::Sessions::SessionManagerBase::callHistoryViewActiveChanged);
        CHECKED_CONNECT(this, &MainWindow::timelineFilterFlagChanged, session(),
                        &Zelq::Sessions::SessionManagerBase::timelineFilterFlagChanged);
    }
    // Emitted by hand after both connections are in place. Earlier, the timeline and the session
    // would miss the starting state, as the view may not change for a long time.
    emit callHistoryViewActiveChanged(d->m_LeftpaneButtonsModel->activeView() ==
                                      Models::LeftPaneButtonsModel::CallHistory);
    // Stored messages are added to the timeline only when chat history is configured.
    if (chatHistoryConfigured)
        d->m_TimelineModel->startAddingCommsDbMessages();
}

// Step 20.
void MainWindow::createSearch()
{
    // Takes the timeline as one of its inputs, so it must be created after createTimeline has run.
    d->m_SearchManager = new Utils::Search::SearchManager(
        session(), session() ? session()->searchController() : nullptr, d->m_TimelineModel, 0, nullptr, this);
    // Starting a search tells the session that an operation needing the call log has begun.
    if (session())
        CHECKED_CONNECT(d->m_SearchManager, &Utils::Search::SearchManager::searchingStarted, session(),
                        &Zelq::Sessions::SessionManagerBase::callLogDependentOperationStarted);
    // Selections made in search results are reported through the same window signals as those in
    // the normal lists. The cast picks out the handlers of the expected class and skips others.
    for (QObject* handler : d->m_SearchManager->getSelectionHandlersOfType(350))
        if (auto* timeline = qobject_cast<Utils::TimelineSelectionHandler*>(handler))
            CHECKED_CONNECT(timeline, &Utils::TimelineSelectionHandler::selectionChanged, this,
                            &MainWindow::timelineSelectionChanged);
    for (QObject* handler : d->m_SearchManager->getSelectionHandlersOfType(333))
        if (auto* contacts = qobject_cast<Utils::ContactSelectionHandler*>(handler))
            CHECKED_CONNECT(contacts, &Utils::ContactSelectionHandler::selectionChanged, this,
                            &MainWindow::contactSelectionChanged);
}

// Step 21.
void MainWindow::createDirectory()
{
    QAbstractItemModel* directory = d->m_SearchManager->getDirectoryModel();
    // Without a directory model none of the members below are set, so the directory proxies and
    // the presence limit keep their earlier values.
    if (!directory)
        return;
    d->m_FullDirSearch = new Zelq::Models::SearchGroups(d->m_Client ? d->m_Client->getConfig() : nullptr, this);
    // The directory becomes one named group inside a grouped model; the returned group is tested
    // because it can be null.
    d->m_DirectoryGroup = d->m_FullDirSearch->addSearchModel(directory, false);
    if (d->m_DirectoryGroup)
        d->m_DirectoryGroup->setName(getDirectoryName());
    Utils::Search::Search* enterprise = d->m_SearchManager->getQorxEnterpriseSearch();
    if (!enterprise) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( m_SearchManager->getQorxEnterpriseSearch() ) failed";
    } else if (d->m_DirectoryGroup) {
        // The searching state is copied once before connecting, so a search already running shows
        // at once instead of at its next change.
        d->m_DirectoryGroup->setSearching(enterprise->isSearching());
        CHECKED_CONNECT(enterprise, &Utils::Search::Search::searching, d->m_DirectoryGroup.Ptr(),
                        &Zelq::Contacts::IGroup::setSearching);
    }
    CHECKED_CONNECT(d->m_FullDirSearch, &QAbstractItemModel::rowsInserted, this, &MainWindow::onFullDirModelUpdated);
    Zelq::Configuration::Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    // 0 when there is no configuration.
    d->m_DirectoryPresenceLimit = config ? config->value(Key::KDirectoryPresenceLimit).toInt() : 0;

    // Two proxies sort the same grouped model. This one ignores case when filtering, while the
    // second keeps its default, so a caller chooses the matching rule by choosing the proxy rather
    // than by switching a shared one.
    d->m_DirectorySortProxy = new Zelq::Models::ContactGroupSortProxy(session(), this);
    d->m_DirectorySortProxy->setSourceModel(d->m_FullDirSearch);
    d->m_DirectorySortProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    d->m_DirectorySortProxy->sort(0, Qt::AscendingOrder);
    d->m_DirectorySortProxyCaseSensitive = new Zelq::Models::ContactGroupSortProxy(session(), this);
    d->m_DirectorySortProxyCaseSensitive->setSourceModel(d->m_FullDirSearch);
    d->m_DirectorySortProxyCaseSensitive->sort(0, Qt::AscendingOrder);
}

// Steps 24 to 27.
void MainWindow::connectCallsAndVoicemail()
{
    Providers::MediaAudioHelper* audio = d->m_ProvidersFactory ? d->m_ProvidersFactory->getMediaAudioHelper() : nullptr;
    // The timeline gets system mute and volume changes, so the media it plays can follow the
    // system's audio state.
    if (audio && d->m_TimelineModel) {
        CHECKED_CONNECT(audio, &Providers::MediaAudioHelper::systemMuteChanged, d->m_TimelineModel,
                        &Zelq::Models::Timeline::mediaMuteChanged);
        CHECKED_CONNECT(audio, &Providers::MediaAudioHelper::systemVolumeChanged, d->m_TimelineModel,
                        &Zelq::Models::Timeline::mediaVolumeChanged);
    }
    if (Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr) {
        using Calls = Zelq::MediaEngine::CallControllerBase;
        // A call in either direction pauses media playing in the timeline.
        MW_CONNECT("m_TimelineModel", calls, &Calls::outgoingCall, d->m_TimelineModel, &Zelq::Models::Timeline::pauseMedia);
        MW_CONNECT("m_TimelineModel", calls, &Calls::incomingCall, d->m_TimelineModel, &Zelq::Models::Timeline::pauseMedia);
        CHECKED_CONNECT(calls, &Calls::callContactSynchronized, this, &MainWindow::onCallContactSynchronized);
        CHECKED_CONNECT(calls, &Calls::callStateChanged, this, &MainWindow::onIncomingCallStateChanged);
    }
    // Completes the path of fetchCallLogs: code that wants the log refreshed emits the window's
    // signal and the timeline does the work.
    MW_CONNECT("m_TimelineModel", this, &MainWindow::fetchCallLogs, d->m_TimelineModel,
               &Zelq::Models::Timeline::fetchCallLogs);

    if (Zelq::Services::VoicemailSettingsHandler* voicemail = session() ? session()->getVoicemailSettingsHandler() : nullptr) {
        // Called once with the current value, since the signal below reports only later changes.
        voiceMailNotifyChanged(voicemail->getUsePhoneMessageWaitingIndicator());
        CHECKED_CONNECT(voicemail, &Zelq::Services::VoicemailSettingsHandler::usePhoneMessageWaitingIndicatorChanged,
                        this, &MainWindow::voiceMailNotifyChanged);
    }
    // This test reads the session's configuration, whereas createTimeline reads the client's for
    // the same key.
    Zelq::Configuration::Config* sessionConfig = session() ? session()->config() : nullptr;
    if (sessionConfig && sessionConfig->value(Key::KVisualVoiceMail).toBool()) {
        // The failures of deleting voicemails, marking them read and opening faxes are passed on
        // as window signals, so the user interface can report them without knowing the timeline.
        MW_CONNECT("d->m_TimelineModel", this, &MainWindow::refreshVoiceMails, d->m_TimelineModel,
                   &Zelq::Models::Timeline::refreshVoiceMails);
        if (d->m_TimelineModel) {
            CHECKED_CONNECT(d->m_TimelineModel, &Zelq::Models::Timeline::voicemailDeleteFailed, this,
                            &MainWindow::deleteVoicemailsFailed);
            CHECKED_CONNECT(d->m_TimelineModel, &Zelq::Models::Timeline::voicemailSetReadStatusFailed, this,
                            &MainWindow::settingVoicemailsReadStatusFailed);
            CHECKED_CONNECT(d->m_TimelineModel, &Zelq::Models::Timeline::faxOpenFailed, this,
                            &MainWindow::openingFaxFailed);
        }
        d->m_TimelineUiHelper = new Utils::TimelineUiHelper(this);
    }
}

// Steps 28 to 31.
void MainWindow::createTimelineModels(bool chatHistoryConfigured)
{
    d->m_TimelineTabsModel = new Models::TimeLineTabsModel(session() ? session()->config() : nullptr, this);
    // A plain Qt proxy that only sorts: the tabs model keeps its own order and views use this one.
    d->m_TimelineTabsSorted = new QSortFilterProxyModel(this);
    d->m_TimelineTabsSorted->setSourceModel(d->m_TimelineTabsModel);
    d->m_TimelineTabsSorted->setSortRole(357);
    d->m_TimelineTabsSorted->sort(0, Qt::AscendingOrder);

    // A window restored on Messages lists chats; the history's own filter waits for its view.
    if (!d->m_LeftpaneButtonsModel || d->m_LeftpaneButtonsModel->activeView() != Models::LeftPaneButtonsModel::ChatHistory)
        applyStoredTimelineFilter();
    loadShowOfflineContacts();

    // The filter is made by the first filter change; until then the list shows everything.
    createTimelineFilter(d->m_TimelineFilterFlag);
    // Wraps the filter rather than the timeline, so the filter must exist by now and selected rows
    // are rows of the filtered list.
    d->m_TimelineSelectionModel = new Zelq::Models::SelectionHandler(d->m_TimelineFilter, this);
    auto* selection = new QItemSelectionModel(d->m_TimelineSelectionModel, this);
    d->m_TimelineSelectionHandler = new Utils::TimelineSelectionHandler(d->m_TimelineSelectionModel, selection, this);
    CHECKED_CONNECT(d->m_TimelineSelectionHandler, &Utils::TimelineSelectionHandler::selectionChanged, this,
                    &MainWindow::timelineSelectionChanged);
    // When the search becomes active or inactive, the timeline and contact selections are both
    // cleared, so no entry stays selected in a list the user has just left.
    MW_CONNECT("m_TimelineSelectionHandler", d->m_SearchManager, &Utils::Search::SearchManager::activeChanged,
               d->m_TimelineSelectionHandler, &Utils::TimelineSelectionHandler::clearSelection);
    MW_CONNECT("m_ContactSelectionHandler", d->m_SearchManager, &Utils::Search::SearchManager::activeChanged,
               d->m_ContactSelectionHandler, &Utils::ContactSelectionHandler::clearSelection);
    d->m_TimelineSelectionModel->setSelectionModel(selection);

    const Key::Config* config = clientConfig(d->m_Client);
    // The badge handler gets the timeline if at least one of the four features is on. With only
    // audio calls enabled it is passed; with all four off the handler is created with null and has
    // no history to count.
    const bool historyCounts = configFlag(config, Key::KPresenceEnabled) || chatHistoryConfigured
                               || configFlag(config, Key::KAudioCallsEnabled)
                               || configFlag(config, Key::KDefaultCallTypeChoice);
    d->m_BadgeHandler = new Utils::BadgeHandler(historyCounts ? d->m_TimelineModel : nullptr, 1, this);
}

// Step 32.
void MainWindow::createErrorInfoModel()
{
    using Models::ErrorInfoModel;
    using namespace Utils::Settings;
    d->m_ErrorInfoModel = new ErrorInfoModel(session(), this);
    // settingsActivated is overloaded, so a typed member pointer picks the version with page,
    // section and item; the bare name would be ambiguous in the connect call.
    void (ErrorInfoModel::*activated)(SettingsPageType::Value, SettingsSectionType::Value,
                                      SettingsItemTextId::Value) = &ErrorInfoModel::settingsActivated;
    // The enum values are turned into plain integers because openSettingsPage takes three ints,
    // the same form the menu actions use.
    CHECKED_CONNECT(d->m_ErrorInfoModel, activated, this,
                    [this](SettingsPageType::Value page, SettingsSectionType::Value section,
                           SettingsItemTextId::Value item) { emit openSettingsPage(int(page), int(section), int(item)); });
    // This connection comes before the session test, so it is made even when there is no session.
    if (d->m_ProvidersFactory)
        if (Zelq::Actions::Enabler* enabler = d->m_ProvidersFactory->getCommsSessionWatcherEnabler())
            CHECKED_CONNECT(enabler, &Zelq::Actions::Enabler::enable, d->m_ErrorInfoModel,
                            &ErrorInfoModel::allowedToStartNewCommsSessionChanged);
    if (!session())
        return;
    using Mediator = Zelq::Controllers::Search::SignalMediator;
    // The search error signals come from a mediator that the session hands out on this call. An
    // LDAP sign-in failure and its repair are both forwarded, so the error can be shown and taken
    // away again.
    Mediator* mediator = session()->initSearchErrorSignals();
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFailed, d->m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFailed);
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFixed, d->m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFixed);
    CHECKED_CONNECT(mediator, &Mediator::outlookFeatureChanged, d->m_ErrorInfoModel,
                    &ErrorInfoModel::outlookFeatureChanged);
}

// Step 36.
void MainWindow::connectMenuActions(Providers::MenuActionProvider* provider, bool xmppConfigured)
{
    if (!provider)
        return;
    using Providers::MenuActionId;
    // The provider may lack an action in some setups, so each lookup below is tested before it is
    // connected.
    auto action = [provider](int id) { return provider->getAction(id); };
    // -1 for section and item means that only the page is given. The queued connection opens the
    // settings from the event loop, after the menu action has finished, rather than in the middle
    // of it.
    if (QAction* a = action(MenuActionId::ActionSettingsIncomingCalls))
        CHECKED_CONNECT(a, &QAction::triggered, this, [this] { emit openSettingsPage(2, -1, -1); }, Qt::QueuedConnection);
    if (QAction* a = action(MenuActionId::ActionSettingsOutgoingCalls))
        CHECKED_CONNECT(a, &QAction::triggered, this, [this] { emit openSettingsPage(3, -1, -1); }, Qt::QueuedConnection);
    // setAlwaysOnTop has more than one overload; the bool version takes the checked state that
    // triggered carries.
    if (QAction* a = action(MenuActionId::ActionAlwaysOnTop))
        CHECKED_CONNECT(a, &QAction::triggered, this, qOverload<bool>(&MainWindow::setAlwaysOnTop));
    if (Zelq::Utils::UserSettingChangeHelper* sortOrder = Zelq::Utils::UserSettingChangeHelper::Instance())
        CHECKED_CONNECT(sortOrder, &Zelq::Utils::UserSettingChangeHelper::contactSortOrderChanged, this,
                        &MainWindow::contactSortByNameChanged);
    // Offline contacts and profile photos belong to the contact list, so these actions are left
    // unconnected when XMPP is not configured.
    if (xmppConfigured) {
        if (QAction* a = action(MenuActionId::ActionContactShowOfflineContacts))
            CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::showOfflineContactsTriggered);
        if (QAction* a = action(MenuActionId::ActionContactShowProfilePhotos))
            MW_CONNECT("m_ProvidersFactory", a, &QAction::triggered, d->m_ProvidersFactory.data(),
                       &Providers::Factory::showProfilePhotosTriggered);
    }
    if (QAction* a = action(MenuActionId::ActionTestCall))
        CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::testCallTriggered);
    if (QAction* a = action(MenuActionId::ActionCallCenterQueues))
        CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::openCallCenterQueuesSettings);
    Zelq::Sessions::SessionManagerBase* s = session();
    // The meeting link actions depend on the cross-launch handler, the invitation actions on the
    // room controller. They are separate tests, so a session may have either, both or neither.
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
        // Resetting the guest link needs a guest handler on top of the room controller.
        if (s->guestHandler())
            if (QAction* a = action(MenuActionId::ActionResetGuestLink))
                CHECKED_CONNECT(a, &QAction::triggered, this, &MainWindow::resetGuestLink);
    }
}

// Steps 37 and 38.
void MainWindow::createMenus(Providers::MenuActionProvider* provider, bool alwaysOnTop)
{
    d->m_MenuHandler = new Utils::MenuHandler(session(), d->m_ProvidersFactory, provider,
                                           d->m_Client ? d->m_Client->getConfig() : nullptr, d->m_ActiveCommsComposite,
                                           d->m_ContactComposite, d->m_CommsWindowManager, this);
    // The check mark is set from the constructor's argument, so the menu shows the state the
    // window was opened with.
    d->m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, alwaysOnTop);
    connectMenuHandler();
    // Text fields of this window get their edit actions from the menu handler, which therefore has
    // to exist first.
    setTextFieldActionsHandler(d->m_MenuHandler->getTextFieldActionsHandler());

    Utils::MenuBarLayout layout(Utils::MenuBar::WindowContext::EMainWindow, Utils::MenuBar::Context::EInvalid);
    // The filter works on the layout through the pointer and removes nothing later on, so it must
    // run before the layout is handed to the menu bar handler.
    Utils::MenuBarLayoutFilter(d->m_Client ? d->m_Client->getConfig() : nullptr, &layout, false).filter();
    d->m_MenuBarHandler = new Utils::MenuBarHandler(layout, d->m_MenuHandler, this);
    d->m_MenuBarHandler->createActions();
    setContextProperty(QStringLiteral("menuBarHandler"), d->m_MenuBarHandler);
}

// Steps 39 to 45.
void MainWindow::createLateObjects()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    if (configFlag(clientConfig(d->m_Client), Key::KExecutiveAssistant)) {
        KWO_LOG(2) << "Creating executives model";
        // Without the feature or without contacts the executives model is not set here.
        if (contacts)
            d->m_ExecutivesModel = contacts->getContactsModel(kExecutiveContactKind);
    }
    if (Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr) {
        using Comms = Zelq::Controllers::CommsSessionController;
        // Background activation is handled only when audio calls are not configured to open the
        // user interface.
        if (!configFlag(clientConfig(d->m_Client), Key::KOpenUiForAudioCall)) {
            KWO_LOG(0) << "Connect signaling for background activation.";
            CHECKED_CONNECT(comms, &Comms::handleBackgroundActivationChange, this,
                            &MainWindow::handleBackgroundActivation);
        }
        // After something is dropped on a communication the search field is emptied, which ends
        // the search it may have come from.
        CHECKED_CONNECT(comms, &Comms::droppedOnCommunication, this, &MainWindow::clearSearchField);
    }
    d->m_DialpadButtonsModel = new Models::DialpadButtonsModel(this);
    // The dial pad buttons are a sorted view of the status bar actions, so that provider must have
    // been set by an earlier step.
    d->m_DialpadButtonsModel->setSourceModel(d->m_StatusBarActionsProvider);
    d->m_DialpadButtonsModel->sort(0, Qt::AscendingOrder);
    if (session())
        CHECKED_CONNECT(session(), &Zelq::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, this,
                        &MainWindow::onPresenceOnDemandFeatureEnabled);
    if (configFlag(clientConfig(d->m_Client), Key::KWebPortalLogin)) {
        // The client is used unchecked here; the branch relies on configFlag giving false when
        // there is no configuration.
        Zelq::Configuration::Config* config = d->m_Client->getConfig();
        d->m_VestoUrlLoader =
            new Utils::VestoUrlLoader(config->value(Key::KWebPortalLoginUrl).toString(), true, session(), this);
        d->m_VestoUrlLoader->reload();
        // The portal counts as enabled unless the user has stored otherwise; its address is loaded
        // in both cases.
        if (Zelq::Setting::Settings(1)
                .value(Zelq::Setting::SettingKey(Zelq::Setting::WebPortalEnabled), true)
                .toBool())
            setVestoEnabled(true);
    }
    Zelq::Databases::UserLocalData* userData = session() ? session()->userLocalData() : nullptr;
    d->m_MessagingPreview = new Zelq::Utils::SettingsValueBool(
        Zelq::Setting::SettingKey(Zelq::Setting::MessagingPreview), false, userData, this);
    CHECKED_CONNECT(d->m_MessagingPreview, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &MainWindow::messagingPreviewChanged);
    d->m_DarkMode = new Zelq::Utils::SettingsValueBool(Zelq::Setting::SettingKey(Zelq::Setting::DarkMode), false,
                                                    userData, this);
    // This mode does not use dark mode, so a stored true is written back as false. It happens
    // before connecting, which leaves the single call at the end to apply the final value.
    if (Zelq::Setting::Settings::isDesktopTessaroMode() && d->m_DarkMode->value())
        d->m_DarkMode->setValue(false);
    CHECKED_CONNECT(d->m_DarkMode, &Zelq::Utils::SettingsValueBool::valueChanged, this, &MainWindow::updateDarkMode);
    updateDarkMode();
}

// Step 46.
void MainWindow::addWindowShortcuts()
{
    using Utils::KeyboardShortcuts;
    // Two key combinations lead to the same debug window; only their log lines differ. The
    // functors are children of the window and are deleted with it.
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
    // The shortcut acts only in full screen and with a call controller; otherwise the key press is
    // ignored here.
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sMute), new Utils::Functor([this] {
                    if (isFullscreen() && session() && session()->callController())
                        toggleMicrophoneMuteInOpenCall();
                }, this));
}

// Step 50.
void MainWindow::createCreationViewSelection()
{
    // Created without a parent window, so deleting it is up to this class's private data rather
    // than to Qt's object tree.
    d->m_CreationViewSelection =
        new CreationViewSelection(session(), session() && session()->isXmppEnabled(), nullptr);
    // The chosen mode is passed on as an int to the window's handler for new tabs.
    CHECKED_CONNECT(d->m_CreationViewSelection->getCreationUiModes(), &Models::CreationUiModes::modeSelected, this,
                    [this](Models::CreationUiModes::Mode mode) { onNewTabModeSelected(int(mode)); });
    // The state is copied once and then followed by signal. Otherwise a main window kept on top
    // could cover its own popup.
    d->m_CreationViewSelection->setAlwaysOnTop(isAlwaysOnTop());
    MW_CONNECT("m_CreationViewSelection", this, &Window::alwaysOnTopChanged, d->m_CreationViewSelection,
               [this](bool onTop) { d->m_CreationViewSelection->setAlwaysOnTop(onTop); });
    // Loading the page now lets showAt() open the popup without delay; hiding it afterwards makes
    // sure it does not appear at start-up.
    d->m_CreationViewSelection->activate();
    d->m_CreationViewSelection->hide();
}

// The incoming-call flag follows the calls still waiting for an answer.
void MainWindow::onIncomingCallStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state)
{
    Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr;
    if (!call || !calls || calls->callCount() == 0)
        return;
    // One call leaving the waiting state must not clear the flag while another still waits. With
    // two waiting calls, answering one gives a state other than 12 but a count of 1, so the flag
    // stays set; answering the second gives 0 and clears it.
    setIncomingCall(state == kWaitingForUs || calls->countCallsInState(kWaitingForUs) > 0);
}

} // namespace QML
