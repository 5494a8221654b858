// Session opened, session closed, session errors and quit.
#include "application.h"
#include "session_scope.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Dialogs/message_window.h"
#include "MediaEngine/media_engine_configurator.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/image_provider_helper.h"
#include "Utils/login_ui_helper.h"
#include "Utils/preferences_watcher.h"
#include "Utils/presence_helper.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/components/sso_login_activation_window.h"
#include "libqml/utils/style.h"
#include "tray.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Controllers/OutlookCalendar.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Services/Xmpp/XmppPresenceController.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/Location/Handler.h>
#include <Zelq/Utils/UserSettingChangeHelper.h>

#include <QAction>
#include <QTimer>

namespace {

using Session = Zelq::Sessions::SessionManagerBase;
using ApiController = Zelq::ApiProvider::Controller;

// Configuration 0: a settings-only session; 504: personal-assistant services.
// cbQuit never waits longer than this for usage-analytics posts.
const int kQuitDeadlineMs = 5000;

// One connection point made with Qt's unique flag. A refusal is expected once the point has
// succeeded and both ends still exist; otherwise it is logged.
class UniqueConnectionPoint
{
public:
    // Qt also returns an empty connection when it refuses a duplicate, so the return value alone
    // cannot tell a repeat from a failure. The point therefore remembers its last success. A
    // second call with the same live ends is refused quietly, while a refusal before the first
    // success, or after one end has died, is logged.
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    void connect(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
    {
        // Qt's unique flag compares sender, signal, receiver and slot, and works only for pointers
        // to member functions. A lambda cannot be passed through here.
        if (QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection)) {
            m_Succeeded = true;
            m_Sender = sender;
            m_Receiver = receiver;
            return;
        }
        // The guarded pointers turn null when either object is destroyed, so an old success does
        // not excuse a refusal for a replacement object.
        if (m_Succeeded && m_Sender && m_Receiver)
            return;
        KWO_LOG(4) << "___uniq_conn4_chk___" << " failed";
    }

private:
    // Stays true after the first success. The two pointers below decide whether that success still
    // counts.
    bool m_Succeeded = false;
    QPointer<QObject> m_Sender;
    QPointer<QObject> m_Receiver;
};

// These points have static storage because they must remember a success across sessions. A point
// created inside cbSessionOpened would forget the earlier connection and log each expected
// refusal.
UniqueConnectionPoint s_AlwaysOnTopPoint;
UniqueConnectionPoint s_ShowClientWindowPoint;
UniqueConnectionPoint s_KeyGenerationErrorPoint;

} // namespace

// Builds up the signed-in state step by step, and the order matters: the scope comes first, then
// the window manager, then the factory that takes it, then the providers and menus that take the
// factory. The main window and the local API follow. cbSessionClosed undoes this work, mostly by
// deleting the scope.
void Application::cbSessionOpened(Zelq::Sessions::SessionManagerBase& session)
{
    KWO_LOG(2) << "Session opened";
    ApiController* api = m_ApiProviderController;

    // Web-portal login.
    if (Zelq::Sessions::VestoLogin* vesto = session.vestoLogin()) {
        if (QML::Style* style = QML::Style::instance())
            vesto->setBrandingData(style->fontFamily(), style->getColorMap());
        if (api) {
            // The signal connected below reports later changes only, so a value that is already
            // set has to be handed over here.
            if (vesto->isAvancedAuthenticationSet())
                api->onVestoAdvancedAuthenticationEnabled(vesto->useAdvancedAuthentication());
            CHECKED_CONNECT(vesto, &Zelq::Sessions::VestoLogin::advancedAuthenticationChanged, api,
                            &ApiController::onVestoAdvancedAuthenticationEnabled);
            // Tells the controller when the login object dies, since that object can go away
            // before the controller does.
            CHECKED_CONNECT(vesto, &QObject::destroyed, api, &ApiController::onVestoLoginDestroyed);
        }
    }

    // Forced sign-out and authorisation failures reach their boxes a pass later.
    CHECKED_CONNECT(&session, &Session::forceLogout, this, &Application::showForcedLogoutDialog,
                    Qt::QueuedConnection);
    CHECKED_CONNECT(&session, &Session::qorxOrPluvoAuthorizationFailed, m_LoginUiHelper,
                    &Utils::LoginUiHelper::onAuthorizationFailed, Qt::QueuedConnection);
    // Key-storage losses are told once, whichever session is open: unique, not per session.
    s_KeyGenerationErrorPoint.connect(Zelq::Utils::KeyStorage::notifier(),
                                      &Zelq::Utils::KeyStorage::keyGenerationError, this,
                                      &Application::onKeyGenerationError);

    // Set before the settings-only return below, so cbSessionClosed and the filter in
    // cbSessionError know this session in either mode.
    m_CurrentSession = &session;
    SessionScope* scope = openSessionScope(session);
    // A settings-only session stops here: it gets a scope, but no window manager, providers, main
    // window or local API. Code that runs at close has to cope with those being absent.
    if (configFlag(&session, Zelq::Configuration::KSettingsOnlySession)) {
        if (m_LoginWindow)
            m_LoginWindow->setSettingsOnlyMode();
        return;
    }

    const bool personalAssistant = configFlag(&session, Zelq::Configuration::KPersonalAssistantOptions);
    if (Zelq::Controllers::LyncController* lync = session.lyncController()) {
        lync->sendTranslatedStringsForMenuDisplay(m_LyncTexts);
        if (personalAssistant)
            lync->handleXevPAServices(session.config());
    }
    if (personalAssistant)
        session.fetchPersonalAssistantQorxStatus();

    // The direct connection makes the session's handler run inside the emit, so it has finished
    // before the code that announced the shutdown goes on.
    CHECKED_CONNECT(this, &Application::aboutToShutdown, &session, &Session::handleAboutToShutdown,
                    Qt::DirectConnection);
    session.setShortcutDialController(m_ShortcutDialController);
    if (m_ShortcutDialController)
        m_ShortcutDialController->init(&session);
    // The two-argument overload is chosen by name because another overload takes only an int.
    // cbSessionClosed must name the same overload, or its disconnect would not match this
    // connection.
    CHECKED_CONNECT(&session, &Session::callStarting, this,
                    qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    initExternalServiceVerification();
    session.clearManualMyRoomConfigIfYrv();

    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = session.contactsManager();
    // The receiver is the controller itself, so Qt drops this connection when the controller is
    // destroyed. A session without a presence controller simply skips it.
    if (Zelq::Controllers::IPresenceController* presence = session.presenceController())
        CHECKED_CONNECT(m_Client, &Zelq::Client::sessionClosed, presence,
                        &Zelq::Controllers::IPresenceController::uninitialize);

    // Media-engine configurator.
    Zelq::MediaEngine::CallControllerBase* calls = session.callController();
    // The configurator takes both the audio and the video handler, so it is created only when the
    // watcher, the call controller and both handlers exist. If one is missing, the scope holds no
    // configurator.
    if (m_PreferencesWatcher && calls && calls->GetMediaHandlerAudio()
        && calls->GetMediaHandlerVideo()) {
        scope->setMediaEngineConfigurator(
            new MediaEngineConfigurator(m_PreferencesWatcher, calls->GetMediaHandlerAudio(),
                                        calls->GetMediaHandlerVideo(), &session, scope));
    }

    // The manager goes into the scope before the factory is built, because the factory's
    // constructor receives it through scope->commWindowManager().
    scope->setCommWindowManager(createCommunicationsWindowManager(session));
    setupCommunicationsWindowManager();
    if (session.getType() == 1)
        scope->setContactOnlinePlayer(
            new Utils::ContactNotification::ContactOnlinePlayer(&session, scope));
    // The menus, image providers, default call action and presence helper below all draw on this
    // factory. It belongs to the scope and dies with it, so anything that keeps the pointer must
    // let go of it at close.
    Providers::Factory* factory =
        new Providers::Factory(&session, contacts, scope->commWindowManager());
    scope->setProvidersFactory(factory);

    // Preferences of the signed-in session.
    if (m_SettingsModel) {
        // Connected before the pages are initialised, so items collected during that step can
        // already reach the controller's cache.
        if (api)
            CHECKED_CONNECT(m_SettingsModel, &Utils::Settings::SettingsModel::itemsCollected, api,
                            &ApiController::setSettingCache);
        m_SettingsModel->initializePages(Utils::Settings::SettingsConfig(&session));
    }

    // Runs as a separate step after setupCommunicationsWindowManager, once the factory is in the
    // scope and the settings pages have been initialised.
    initializeCommunicationsWindowManager(session);
    if (m_ImageProviderHelper)
        m_ImageProviderHelper->addSessionImageProviders(factory);
    if (m_MenuActionProvider) {
        // The session's actions are brought up to date before the provider is told that the user
        // is signed in, and the factory is handed over last.
        m_MenuActionProvider->updateSessionActions(&session);
        m_MenuActionProvider->updateContactActions(&session);
        m_MenuActionProvider->setSignedIn(true);
        m_MenuActionProvider->setActionsProviderFactory(factory);
    }

    // Default call action.
    auto* defaultCall = new Providers::DefaultCallActionProvider(scope);
    scope->setDefaultCallProvider(defaultCall);
    // As with the settings above, the connection comes before initialize, so a default action
    // chosen during initialisation is not lost to the cache.
    if (api)
        CHECKED_CONNECT(defaultCall, &Providers::DefaultCallActionProvider::defaultCallActionChanged,
                        api, &ApiController::updateSettingCacheForDefaultDialService);
    defaultCall->initialize(factory);

    Zelq::Utils::GoogleAnalyticsHelper::getInstance().start();
    using Zelq::Utils::UserSettingChangeHelper;
    // The helper is a single instance tied to this session's local data. It must exist before
    // Instance() is used below, and cbSessionClosed destroys it so the next session starts with
    // its own.
    UserSettingChangeHelper::Create(session.userLocalData());
    CHECKED_CONNECT(UserSettingChangeHelper::Instance(),
                    &UserSettingChangeHelper::contactSortOrderChanged, &session,
                    &Session::updatePrimarySortField);

    showMainWindow();
    // The window is tested after showMainWindow rather than assumed, because the pointer may still
    // be empty.
    if (m_MainWindow && m_UpdateRequestDialogHelper) {
        // Copies the current state once, because the signal reports only later changes. With a
        // window already on top, the helper would otherwise stay wrong until the user toggled the
        // setting.
        m_UpdateRequestDialogHelper->setAlwaysOnTop(m_MainWindow->isAlwaysOnTop());
        // Closing a session deletes the main window, so the next session normally brings a new
        // sender and a new connection. The unique point matters when the same window is still
        // there: a second connection is then refused without a log entry.
        s_AlwaysOnTopPoint.connect(m_MainWindow.data(), &QML::Window::alwaysOnTopChanged,
                                   m_UpdateRequestDialogHelper.data(),
                                   &Utils::VersionUpdateUIHelper::setAlwaysOnTop);
    }

    // Preference changes reach the core.
    if (m_PreferencesWatcher) {
        using Preferences::Watcher;
        // The watcher is used across sessions, while these receivers come from the session. Each
        // connection ends with its receiver, which is why cbSessionClosed does not disconnect them
        // one by one.
        if (Zelq::MyRoom::Controller* myRoom = session.myroomController())
            CHECKED_CONNECT(m_PreferencesWatcher, &Watcher::preferencesChanged, myRoom,
                            &Zelq::MyRoom::Controller::preferencesChanged);
        if (Zelq::Controllers::CommsSessionController* comms = session.commsSessionController())
            CHECKED_CONNECT(m_PreferencesWatcher, &Watcher::preferencesChanged, comms,
                            &Zelq::Controllers::CommsSessionController::preferencesChanged);
        CHECKED_CONNECT(m_PreferencesWatcher, &Watcher::preferencesChanged, &session,
                        &Session::preferencesChanged);
        if (Zelq::Controllers::OutlookCalendar* calendar = session.outlookCalendar())
            CHECKED_CONNECT(m_PreferencesWatcher, &Watcher::preferencesChanged, calendar,
                            &Zelq::Controllers::OutlookCalendar::preferencesChanged);
    }

    using Providers::MenuActionId;
    if (m_MenuActionProvider) {
        // Both ends outlive the session: the scope ends the connection with it.
        if (QAction* onTop = m_MenuActionProvider->getAction(MenuActionId::ActionAlwaysOnTop))
            CHECKED_CONNECT(onTop, &QAction::triggered, scope, [this] { cbAlwaysOnTop(); });
        // The enabler comes from the factory and so from this session, whereas the two actions
        // belong to the menu provider. A missing action is skipped.
        if (Utils::AggregationEnabler* enabler = factory->getCallSettingsEnabler()) {
            for (MenuActionId::Value id :
                 {MenuActionId::ActionSettingsIncomingCalls, MenuActionId::ActionSettingsOutgoingCalls}) {
                if (QAction* action = m_MenuActionProvider->getAction(id))
                    enabler->aggregate(action);
            }
        }
    }

    // Local API.
    if (api) {
        // The result decides only whether the session is wired to the controller. The sign-in
        // window is cut off in either case.
        const bool initialized = api->Initialize(contacts, &session, session.config());
        // Null for signal and slot removes every connection from the controller to this window,
        // including the show command that cbSessionClosed attaches while nobody is signed in.
        // Otherwise that command would raise the sign-in window during a session.
        if (m_LoginWindow)
            disconnect(api, nullptr, m_LoginWindow.data(), nullptr);
        if (initialized)
            connectLocalApi(session);
    }

    // Own contact.
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        contacts ? contacts->ownContact() : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    if (own && m_MenuActionProvider) {
        // The own contact is the sender, so both connections end when it is destroyed, although
        // the menu provider lives on.
        CHECKED_CONNECT(own.Ptr(), &Zelq::Contacts::IContact::meetingPlatformChanged,
                        m_MenuActionProvider, &Providers::MenuActionProvider::meetingPlatformChanged);
        CHECKED_CONNECT(own.Ptr(), &Zelq::Contacts::IContact::pluvoMyPersonalRoomUrlChanged,
                        m_MenuActionProvider,
                        &Providers::MenuActionProvider::usePluvoMeetingPlatformUrlChanged);
    }

    // Presence.
    if (Utils::PresenceHelper* helper = factory->getPresenceHelper()) {
        if (m_Tray)
            m_Tray->addMenu(helper->getAvailabilityMenu());
        using Zelq::Services::Xmpp::XmppPresenceController;
        // The cast gives null for a missing controller as well as for one of another kind, so the
        // location and presence wiring below is made for XMPP presence only.
        if (auto* xmpp = qobject_cast<XmppPresenceController*>(session.presenceController())) {
            // The location handler is optional. Without it, the helper still exchanges the own
            // location with the presence controller through the two connections that follow.
            if (Zelq::Utils::Location::Handler* location = session.locationHandler()) {
                using Zelq::Utils::Location::Handler;
                CHECKED_CONNECT(location, &Handler::soapActionLocationReceived, helper,
                                &Utils::PresenceHelper::cbSoapActionLocationReceived);
                CHECKED_CONNECT(location, &Handler::pubsubLocationReceived, helper,
                                &Utils::PresenceHelper::cbXmppLocationReceived);
            }
            // Together with the next connection this forms a loop in both directions: a location
            // the controller receives goes to the helper, and a change made in the helper goes
            // back to the controller.
            CHECKED_CONNECT(xmpp, &XmppPresenceController::ownLocationReceived, helper,
                            &Utils::PresenceHelper::onOwnLocationReceived);
            CHECKED_CONNECT(helper, &Utils::PresenceHelper::ownLocationChanged, xmpp,
                            &XmppPresenceController::ownLocationChanged);
            // Presence is reached through the own contact, so a session without one leaves this
            // null and the API's presence requests stay unconnected.
            Zelq::Presence::PresenceData* presence = own ? own->presence() : nullptr;
            if (api && presence) {
                CHECKED_CONNECT(api, &ApiController::setPresence, presence,
                                &Zelq::Presence::PresenceData::publishInternalPresence);
                CHECKED_CONNECT(api, &ApiController::setFreeText, presence,
                                &Zelq::Presence::PresenceData::setStatusText);
            }
        }
    }

    // cbSessionClosed removes this handler again, before it deletes the main window.
    initializeZulkUrlHandler(session);
    if (session.outlookController())
        factory->showOutlookFirstRunDialog();
    if (session.callProtocolHelper())
        factory->showCallProtocolFirstRunDialog();
    setupDefaultCallAction(session);
    // Kept as the last step, so that a pending URL is handled when the main window, providers,
    // local API wiring and URL handler have been set up.
    handleProtocolUrl();
}

// Wires the local API to the session's objects. cbSessionOpened calls it only after Initialize has
// succeeded, with the scope and window manager already in place. Most connections end when the
// session object at one end is destroyed, so only those between longer-lived objects need the
// scope, a unique point or an explicit disconnect.
void Application::connectLocalApi(Zelq::Sessions::SessionManagerBase& session)
{
    ApiController* api = m_ApiProviderController;
    // The notification is kept from one session to the next and is built only when there is none.
    // If the controller returns no model, nothing is created and the next session tries again.
    if (!m_ConnectorNotification) {
        if (QAbstractItemModel* connectors = api->getModel(1))
            m_ConnectorNotification = new QML::ConnectorNotification(connectors, nullptr);
    }

    using Manager = Utils::CommunicationsWindowManager;
    if (Manager* manager = getCommWindowManager()) {
        // Three web-tab requests go from the API to the window manager, and webTabOpened carries
        // the answer back, so both directions have to be kept together.
        CHECKED_CONNECT(api, &ApiController::openWebTab, manager, &Manager::onOpenWebTab);
        CHECKED_CONNECT(api, &ApiController::updateWebTab, manager, &Manager::onUpdateWebTab);
        CHECKED_CONNECT(api, &ApiController::closeWebTab, manager, &Manager::onCloseWebTab);
        CHECKED_CONNECT(manager, &Manager::webTabOpened, api, &ApiController::onWebTabOpened);
        CHECKED_CONNECT(api, &ApiController::callVoicemail, manager, &Manager::checkVoiceMails);
    }

    if (m_MenuActionProvider) {
        // This joins a signal to a signal: the command emits the action's triggered, so whatever
        // listens to the menu entry reacts as if it had been chosen. The unique point stops a
        // second sign-in with the same objects from making one command fire twice.
        if (QAction* open = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionOpenApplication))
            s_ShowClientWindowPoint.connect(api, &ApiController::showClientWindowCommand, open,
                                            &QAction::triggered);
    }

    using Comms = Zelq::Controllers::CommsSessionController;
    Comms* comms = session.commsSessionController();
    // A session may have no comms controller. Its API requests then stay unconnected, while those
    // served by the session itself or the window manager still work.
    if (comms) {
        CHECKED_CONNECT(api, &ApiController::createCall, comms, &Comms::createCall);
    }
    // Both ends outlive the session: the scope ends the connection with it.
    CHECKED_CONNECT(api, &ApiController::communicationAttempt, m_SessionScope,
                    [this] { showAndActivateWindow(); });
    if (comms) {
        CHECKED_CONNECT(comms, &Comms::callStarting, this,
                        qOverload<int>(&Application::ensureCommunicationControlsAreVisible));
        CHECKED_CONNECT(api, &ApiController::createChat, comms, &Comms::createChat);
        // Both classes overload createMyRoomSession, so typed member pointers select the version
        // with a contact and a string. The version with only a string goes to the session further
        // down, even without a comms controller.
        void (ApiController::*apiRoom)(Zelq::Contacts::ContactPtr, const QString&) =
            &ApiController::createMyRoomSession;
        void (Comms::*commsRoom)(Zelq::Contacts::ContactPtr, const QString&) =
            &Comms::createMyRoomSession;
        CHECKED_CONNECT(api, apiRoom, comms, commsRoom);
    }
    CHECKED_CONNECT(api, qOverload<const QString&>(&ApiController::createMyRoomSession), &session,
                    &Session::createMyRoomSession);
    if (comms) {
        CHECKED_CONNECT(api, &ApiController::createShareSession, comms, &Comms::createShareSession);
        CHECKED_CONNECT(api, &ApiController::activateSession, comms,
                        &Comms::handleActivateSessionOfCall);
        CHECKED_CONNECT(api, &ApiController::setCommunicationControls, comms,
                        &Comms::setApiCommunicationControls);
        CHECKED_CONNECT(api, &ApiController::initiatingCommunication, comms,
                        &Comms::setApiInitiatingCommunication);
    }

    // The request for a guest link goes to the main window, but the reply comes from the session
    // through the next connection. cbSessionClosed disconnects that reply explicitly.
    if (m_MainWindow)
        CHECKED_CONNECT(api, &ApiController::requestGuestJoinLink, m_MainWindow.data(),
                        &QML::MainWindow::getInvitation);
    CHECKED_CONNECT(&session, &Session::guestJoinLinkReceived, api,
                    &ApiController::guestJoinLinkReceived);
}

// Takes the signed-in state apart in dependency order: users of the factory and session let go
// first, then the scope is deleted, and the sign-in window returns last. It works from
// m_CurrentSession, not from its unnamed argument, and tolerates an empty pointer.
void Application::cbSessionClosed(Zelq::Sessions::SessionManagerBase&)
{
    KWO_LOG(2) << "Session closed";
    // Comes before the first window is deleted, so whoever reacts to the announcement still finds
    // the windows in place.
    announceClose();
    deleteZulkUrlHandler();
    // The window may already be gone, because startLogout deletes it too. The pointer is then null
    // and the delete does nothing.
    delete m_MainWindow.data();
    // The image providers were registered from the factory, so they are removed before the scope
    // deletes it.
    if (m_ImageProviderHelper)
        m_ImageProviderHelper->removeSessionImageProviders();

    if (ApiController* api = m_ApiProviderController) {
        // Model and controller both outlive the session. Without this disconnect, the next
        // cbSessionOpened would add a second connection and each collected set of items would
        // reach the cache twice.
        if (m_SettingsModel)
            disconnect(m_SettingsModel, &Utils::Settings::SettingsModel::itemsCollected, api,
                       &ApiController::setSettingCache);
        if (m_CurrentSession)
            disconnect(m_CurrentSession.data(), &Session::guestJoinLinkReceived, api,
                       &ApiController::guestJoinLinkReceived);
        // While signed out, the API's show command has to raise the sign-in window instead of the
        // main one. cbSessionOpened removes this connection again.
        if (m_LoginWindow)
            CHECKED_CONNECT(api, &ApiController::showClientWindowCommand, m_LoginWindow.data(),
                            &QML::Window::showAndActivate);
        api->Uninitialize();
    }

    // The guarded pointer may be empty if the session object has already been destroyed, in which
    // case Qt has dropped its connections by itself.
    if (Session* session = m_CurrentSession.data()) {
        if (Zelq::Qorx::QorxCredentialsControl* credentials = session->getQorxCredentialsControl())
            disconnect(credentials, nullptr, this, nullptr);
        disconnect(session, &Session::callStarting, this,
                   qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    }

    // The window manager, the factory, the contact-online player, the media-engine
    // configurator, the default call-action provider and the rest of the session's objects,
    // in that order (session_scope.h).
    SessionScope* scope = m_SessionScope;
    // Cleared before the delete, so code that runs from the destructors finds no scope rather than
    // one that is half destroyed.
    m_SessionScope = nullptr;
    delete scope;
    // What outlives the session (the sign-in window) stores again when the application goes.
    m_CloseAnnounced = false;
    // With no current session, cbSessionError accepts an error from whichever session reports it,
    // which a new sign-in attempt relies on.
    m_CurrentSession.clear();
    delete m_PresenceRequestDialog.data();
    delete m_SSOLoginActivationWindow.data();

    // Runs after the scope and the session's dialogs are gone, so the sign-in window does not
    // appear beside remains of the old session.
    returnToLoginWindow();

    if (m_UpdateRequestDialogHelper)
        m_UpdateRequestDialogHelper->uninitialize();
    Zelq::Utils::UserSettingChangeHelper::Destroy();
}

QWidget* Application::createConfigurationErrorBox()
{
    //: ERROR TITLE for Configuration error, please contact your service provider.
    const QString title = tr("Login Failed");
    //: ERROR DESCRIPTION Configuration error, please contact your service provider.
    const QString text = tr("Configuration error, please contact your service provider.");
    // The box is returned rather than only shown, so cbSessionError can tie its closing to the
    // next change of session state.
    return Dialogs::MessageWindow::showWarning(title, text, isWindowAlwaysOnTop(),
                                               QDialogButtonBox::Ok);
}

QWidget* Application::createConnectionErrorBox()
{
    //: ERROR TITLE for Connection to server failed. Try again later. If the problem persists please contact your service provider.
    const QString title = tr("Connection Error");
    //: ERROR DESCRIPTION Connection to server failed. Try again later. If the problem persists please contact your service provider.
    const QString text = tr("Connection to server failed. Try again later. If the problem "
                            "persists please contact your service provider.");
    return Dialogs::MessageWindow::showWarning(title, text, isWindowAlwaysOnTop(),
                                               QDialogButtonBox::Ok);
}

QWidget* Application::createRequestErrorBox()
{
    //: ERROR TITLE for We encountered an error processing your login request. Please try again.
    const QString title = tr("Login Failed");
    //: ERROR DESCRIPTION We encountered an error processing your login request. Please try again.
    const QString text = tr("We encountered an error processing your login request. Please try again.");
    return Dialogs::MessageWindow::showWarning(title, text, isWindowAlwaysOnTop(),
                                               QDialogButtonBox::Ok);
}

// Picks the text by precedence: each later step runs only while the text is still empty. With a
// PIV login and ErrAccountDisabled, for example, the PIV text is set first and the
// disabled-account text is skipped. Returns null without a login handler, and the caller then
// shows no box.
QWidget* Application::showAuthenticationErrorBox(Zelq::Sessions::SessionManagerBase::Error error)
{
    Zelq::LoginHandler* handler = m_Client ? m_Client->getLoginHandler() : nullptr;
    GUARD_RETURN_VALUE(handler, nullptr);
    // The rejected password is dropped before a text is chosen, so this happens for each kind of
    // authentication failure.
    handler->setPassword(QString());

    const bool piv = handler->usePIVLogin();
    QString text;
    if (piv) {
        //: ERROR DESCRIPTION Authentication failed
        text = tr("Could not authenticate your PIV Card. Contact your administrator.");
    } else if (error == Session::ErrUserExpired) {
        //: DO NOT TRANSLATE
        text = tr("expiredUserError");
        // Without a translation the key itself would be shown.
        if (text == QLatin1String("expiredUserError"))
            text = tr("Your account has expired. Please contact your service provider.");
    }
    // Someone signed in by a long-lived token typed no password, so the incorrect-password text
    // would mislead. If the helper is missing, the text stays empty and the steps below still
    // supply one.
    if (text.isEmpty() && handler->authenticatedByLongLivedToken()) {
        if (m_LoginUiHelper)
            text = Utils::LoginUiHelper::getSessionExpiredText();
        else
            KWO_LOG(4) << "condition: ( m_LoginUiHelper ) failed";
    }
    if (text.isEmpty() && error == Session::ErrAccountDisabled) {
        //: ERROR DESCRIPTION Your account has been disabled. Please check with your System Administrator.
        text = tr("Your account has been disabled. Please check with your System Administrator.");
    }
    if (text.isEmpty()) {
        //: ERROR DESCRIPTION Authentication failed
        text = handler->isUsernameLogin() ? tr("You've entered an incorrect username or password.")
                                          //: ERROR DESCRIPTION Authentication failed
                                          : tr("Authentication failed, please sign in again.");
    }

    // Both values are reset on each authentication failure that gets this far, whichever text was
    // chosen.
    Zelq::Setting::Settings application(1);
    application.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(27)), false);
    application.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(29)), false);

    //: ERROR TITLE for Authentication failed
    const QString title = piv ? tr("Sign in Failed") : tr("Unable to login");
    return Dialogs::MessageWindow::showCritical(title, text, isWindowAlwaysOnTop(),
                                                QDialogButtonBox::Ok);
}

void Application::cbSessionError(Zelq::Sessions::SessionManagerBase* session,
                                 Zelq::Sessions::SessionManagerBase::State state,
                                 Zelq::Sessions::SessionManagerBase::Error error)
{
    // Once a session is current, errors from another one are ignored. Before sign-in completes
    // there is no current session, so the errors of the attempt itself pass.
    if (m_CurrentSession && m_CurrentSession.data() != session)
        return;
    KWO_LOG(4) << "state: " << Session::enumToString(state) << " error: "
               << Session::enumToString(error);

    QWidget* box = nullptr;
    switch (error) {
    case Session::ErrConnection: {
        //: ERROR TITLE for Client is unable to connect to the server. Check your internet connection. If the problem persists please contact your service provider.
        const QString title = tr("Connection Error");
        //: ERROR DESCRIPTION Client is unable to connect to the server. Check your internet connection. If the problem persists please contact your service provider.
        const QString text = tr("Client is unable to connect to the server. Check your internet "
                                "connection. If the problem persists please contact your service "
                                "provider.");
        box = Dialogs::MessageWindow::showWarning(title, text, isWindowAlwaysOnTop(),
                                                  QDialogButtonBox::Ok);
        break;
    }
    case Session::ErrAuthentication:
    case Session::ErrAccountDisabled:
    case Session::ErrUserExpired:
        box = showAuthenticationErrorBox(error);
        break;
    case Session::ErrServerUnreachable:
    case Session::ErrConnectionLost:
        box = createConnectionErrorBox();
        break;
    case Session::ErrUnused6:
        // The core never reports this kind; should it ever arrive it is an error the user
        // cannot act on, so it gets the box of every other unlisted kind rather than none.
    default:
        box = createConfigurationErrorBox();
        break;
    }
    // An error box is out of date as soon as the session state changes, for example on a new
    // attempt, so the change closes it. The box is the receiver, so the connection ends if the
    // user closes and destroys it first.
    if (box && m_Client)
        CHECKED_CONNECT(m_Client, &Zelq::Client::sessionStateChange, box, &QWidget::close);
}

// May run several times for one exit. With three posts pending, the first call connects
// postingFinished and starts the 5000 ms timer; each signal then calls this again, and the call
// that finds no posts left stops the timer and quits. If the posts hang, the timer quits instead.
void Application::cbQuit()
{
    Zelq::Utils::GoogleAnalyticsHelper& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();
    if (!analytics.getEnabled() || analytics.getNumberOfPostRemainingToFinish() <= 0) {
        // Harmless when no connection was ever made: disconnecting an empty handle just returns
        // false.
        disconnect(m_PostingFinishedConnection);
        // A deadline left running would quit again later, e.g. a loop started afterwards.
        if (m_QuitDeadline)
            m_QuitDeadline->stop();
        quit();
        return;
    }
    // The handle tests false once disconnected, so repeated calls keep a single connection and a
    // later exit can connect again.
    if (!m_PostingFinishedConnection)
        m_PostingFinishedConnection =
            CHECKED_CONNECT(&analytics, &Zelq::Utils::GoogleAnalyticsHelper::postingFinished, this,
                            &Application::cbQuit);
    // Posts that never finish must not keep the program running.
    if (!m_QuitDeadline) {
        m_QuitDeadline = new QTimer(this);
        m_QuitDeadline->setSingleShot(true);
        // A coarse timer may fire 5% either side of the deadline.
        m_QuitDeadline->setTimerType(Qt::PreciseTimer);
        m_QuitDeadline->setInterval(kQuitDeadlineMs);
        CHECKED_CONNECT(m_QuitDeadline, &QTimer::timeout, this, [this] {
            KWO_LOG(3) << "Usage-analytics posts still pending; quitting anyway";
            // Removed before quitting, so a post that finishes late cannot call cbQuit again.
            disconnect(m_PostingFinishedConnection);
            quit();
        });
    }
    // A running timer is not restarted, so the limit counts from the first request and repeated
    // signals cannot extend it.
    if (!m_QuitDeadline->isActive())
        m_QuitDeadline->start();
}
