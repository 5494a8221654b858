/*
 * Leads the user from the licence and login windows to the main window and back again when a
 * session ends. createInitialWindow() makes the login window and the notification manager, and
 * shows the licence first if it was not accepted yet. The login window appears once the login
 * handler is ready, directly or through a later signal. showMainWindow() then replaces it with a
 * main window wired to the current session, so the session and its objects must be in place by
 * then. Dialogs that the client asks for are opened here as well, and their answers go back to it
 * by signals.
 */
#include "zulk_application.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "libqml/components/about.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/eula_dialog.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/components/session_debug_window.h"
#include "Utils/external_service_verification.h"
#include "Utils/preferences_watcher.h"
#include "Utils/notification_manager.h"
#include "session_scope.h"
#include "tray.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>
#include <Zelq/Actions/Helper.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Communications/ProtocolUriSchemeHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/MessageWaitingHolder.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QPushButton>
#include <QUrl>

namespace {

// Configuration values read by the checks after sign-in.
// Configuration values read when the main window is built.
// Contacts asking to see the user's presence.
constexpr int kPresenceRequestContacts = 132;
// The add-in connectors awaiting a decision.
constexpr int kConnectorsAwaitingDecision = 1;

} // namespace

ZULKApplication::ZULKApplication(int& argc, char** argv)
    : Application(argc, argv, false)
{
}

ZULKApplication::~ZULKApplication()
{
    // The session's objects go before this edition's own, which they may still reach.
    announceClose();
    deleteSessionObjects();
    // The client is told to quit only after the session's objects are gone, since they work on a
    // session that the client owns.
    if (m_Client)
        m_Client->cbActionQuit();
    delete m_NotificationManager;
    // Cleared so that notificationManager() cannot hand out the deleted object during the rest of
    // the teardown.
    m_NotificationManager = nullptr;
    if (m_ActiveCommsDialog) {
        m_ActiveCommsDialog->close();
        delete m_ActiveCommsDialog.data();
    }
}

Dialogs::MessageWindow* ZULKApplication::activeCommsDialog() const
{
    return m_ActiveCommsDialog;
}

QML::LoginWindow* ZULKApplication::loginWindow() const
{
    return m_LoginWindow;
}

QML::MainWindow* ZULKApplication::mainWindow() const
{
    return m_MainWindow;
}

QML::About* ZULKApplication::aboutWindow() const
{
    return m_About;
}

NotificationManager* ZULKApplication::notificationManager() const
{
    return m_NotificationManager;
}

Utils::CommunicationsWindowManager* ZULKApplication::commsWindowManager() const
{
    return getCommWindowManager();
}

QML::SessionDebugWindow* ZULKApplication::sessionDebugWindow() const
{
    return m_SessionDebugWindow;
}

Utils::ExternalServiceVerification* ZULKApplication::externalServiceVerification() const
{
    // The verification object belongs to the session scope, so callers get null before sign-in and
    // after the session has closed.
    return m_SessionScope ? m_SessionScope->extServiceVerification() : nullptr;
}

QML::PresenceRequestDialog* ZULKApplication::presenceRequestDialog() const
{
    return m_PresenceRequestDialog;
}

QML::ConnectorNotification* ZULKApplication::connectorNotification() const
{
    return m_ConnectorNotification;
}

Dialogs::PasswordChangeNotification* ZULKApplication::passwordChangeDialog() const
{
    return m_PwdChangeDialog;
}

Dialogs::MessageWindow* ZULKApplication::configureUpdateDialog() const
{
    return m_ConfigureUpdateDialog;
}

bool ZULKApplication::createInitialWindow()
{
    // Queued, so the windows close after the sign-out request has been handed on.
    CHECKED_CONNECT(this, &Application::loggingOut, &m_WindowManager,
                    &Utils::WindowManager::cbSigningOut, Qt::QueuedConnection);
    CHECKED_CONNECT(this, &Application::quitting, &m_WindowManager,
                    &Utils::WindowManager::cbSigningOut, Qt::QueuedConnection);

    // The notification is made only if the controller exists and supplies a model; otherwise
    // connectorNotification() returns null.
    if (m_ApiProviderController) {
        if (QAbstractItemModel* connectors =
                m_ApiProviderController->getModel(kConnectorsAwaitingDecision))
            m_ConnectorNotification = new QML::ConnectorNotification(connectors);
    }

    m_LoginWindow = createLoginWindow();
    // Startup cannot go on without a login window, so the user gets a blocking message and the
    // caller gets false. createLoginWindow() also returns null when there is no client, which is
    // why m_Client is used without a check from here on.
    if (!m_LoginWindow) {
        const QString title = applicationName() + QStringLiteral(": ")
            //: ERROR TITLE for Unable to initialize login window!
            + tr("Initialization error");
        //: ERROR DESCRIPTION Unable to initialize login window!
        const QString text = tr("Unable to initialize login window!");
        Dialogs::MessageWindow::execCritical(title, text, isWindowAlwaysOnTop(),
                                             QDialogButtonBox::Ok);
        KWO_LOG(5) << "Unable to initialize login window!";
        return false;
    }

    Zelq::Client* client = m_Client;
    m_NotificationManager = new NotificationManager();
    // Notifications are removed both when the client reports a closed session and when the user
    // asks to sign out or quit, so none stays on screen whichever comes first.
    CHECKED_CONNECT(client, &Zelq::Client::sessionClosed, m_NotificationManager,
                    &NotificationManager::removeNotifications);
    CHECKED_CONNECT(this, &Application::loggingOut, m_NotificationManager,
                    &NotificationManager::removeNotifications);
    CHECKED_CONNECT(this, &Application::quitting, m_NotificationManager,
                    &NotificationManager::removeNotifications);
    // Queued because the handler blocks on a modal question: the client's emit returns before the
    // box opens. The answer travels back through the two signals connected below.
    CHECKED_CONNECT(client, &Zelq::Client::showDisclaimerDialog, this,
                    &ZULKApplication::onShowDisclaimerDialog, Qt::QueuedConnection);
    CHECKED_CONNECT(this, &ZULKApplication::disclaimerAccepted, client,
                    &Zelq::Client::disclaimerAccepted);
    CHECKED_CONNECT(this, &ZULKApplication::disclaimerRejected, client,
                    &Zelq::Client::disclaimerRejected);
    CHECKED_CONNECT(client, &Zelq::Client::credentialsUpdateNeeded, this,
                    &ZULKApplication::checkIfPasswordUpdateNeeded);

    // A setting that was never stored reads as false, so a first start counts as not accepted.
    const bool accepted = Zelq::Setting::Settings(1)
                              .value(Zelq::Setting::AgreementAccepted, false)
                              .toBool();
    m_EulaShown = !accepted;
    // While m_EulaShown is set, initLoginWindow() does nothing. onLicenseAccepted() clears the
    // flag and starts the login in its place.
    if (m_EulaShown) {
        QML::EulaDialog* eula = QML::EulaDialog::Instance();
        CHECKED_CONNECT(eula, &QML::EulaDialog::licenseAccepted, this,
                        &ZULKApplication::onLicenseAccepted);
        eula->doShowAndActivate(true, false);
    }
    return true;
}

void ZULKApplication::applicationActivated()
{
    // Only a login window already on screen is raised. One that is still hidden, waiting for the
    // licence or for its initialization, stays hidden, and if there is no main window either,
    // nothing happens.
    if (m_LoginWindow && m_LoginWindow->isVisible())
        m_LoginWindow->showAndActivate();
    else if (m_MainWindow)
        m_MainWindow->showAndActivate();
}

void ZULKApplication::returnToLoginWindow()
{
    // A login window that still exists only gets its Preferences action again; the login is not
    // restarted. After showMainWindow() has deleted the window, a new one is made and started as
    // following a closed session.
    if (m_LoginWindow) {
        attachPreferencesAction();
        return;
    }
    m_LoginWindow = createLoginWindow();
    showAndInitLoginWindow(false, true);
}

void ZULKApplication::initLoginWindow()
{
    // Skipped while the licence is open, so that the login window does not appear before the user
    // has agreed.
    if (m_LoginWindow && !m_EulaShown)
        showAndInitLoginWindow(true, false);
}

QML::LoginWindow* ZULKApplication::createLoginWindow()
{
    GUARD_RETURN_VALUE(m_Client, nullptr);
    Zelq::LoginHandler* handler = m_Client->getLoginHandler();
    // The settings pages are set up from the login handler before the window receives the model,
    // so the window starts with the pages that apply before sign-in.
    if (m_SettingsModel)
        m_SettingsModel->initializePages(Utils::Settings::SettingsConfig(handler));
    auto* window = new QML::LoginWindow(handler, m_SettingsModel, m_LoginUiHelper);
    window->activate();
    window->restoreWindowPosition();

    CHECKED_CONNECT(window, &QML::LoginWindow::windowClosed, m_Client, &Zelq::Client::maybeQuit);
    CHECKED_CONNECT(window, &QML::LoginWindow::showHelpClicked, this, &Application::cbActionHelp);
    // The handler outlives the window: one connection for every window made.
    disconnect(handler, &Zelq::LoginHandler::failedToFetchLoginToken, this,
               &ZULKApplication::onFailedToFetchLoginToken);
    // Signing out twice makes three login windows in one run. Without the disconnect above, a
    // single failure would then run the slot three times.
    CHECKED_CONNECT(handler, &Zelq::LoginHandler::failedToFetchLoginToken, this,
                    &ZULKApplication::onFailedToFetchLoginToken);
    CHECKED_CONNECT(window, &QML::LoginWindow::raiseDialogs, this, &Application::raiseDialogs);
    if (m_PreferencesWatcher)
        CHECKED_CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, window,
                        &QML::LoginWindow::preferencesChanged);
    // The window is the context object of the lambda, so the connection ends when the window is
    // deleted and the captured pointer is not used afterwards.
    if (m_ApiProviderController)
        CHECKED_CONNECT(m_ApiProviderController,
                        &Zelq::ApiProvider::Controller::showClientWindowCommand, window,
                        [window](bool) { window->showAndActivate(); });
    return window;
}

void ZULKApplication::attachPreferencesAction()
{
    // Does nothing until both the window and the action provider exist, so callers need not check
    // for either.
    if (!m_LoginWindow || !m_MenuActionProvider)
        return;
    if (QAction* action =
            m_MenuActionProvider->getAction(Providers::MenuActionId::ActionPreferences))
        m_LoginWindow->setPreferencesAction(action);
}

void ZULKApplication::showAndInitLoginWindow(bool atStartup, bool onSessionClosed)
{
    if (!m_LoginWindow) {
        KWO_LOG(4) << "m_LoginWindow is null";
        return;
    }
    Zelq::LoginHandler* handler = m_Client ? m_Client->getLoginHandler() : nullptr;
    GUARD_RETURN(handler);
    attachPreferencesAction();
    // True means that nothing has to be waited for, and the window is shown right away. False
    // leaves it hidden until the branding images have arrived or the bam discovery has failed;
    // either signal leads to onLoginInitializationFinished().
    if (handler->initLoginUi(atStartup, onSessionClosed)) {
        KWO_LOG(1) << "Showing login window. Either we not waiting for any responses or network "
                      "is not available";
        onLoginInitializationFinished();
        return;
    }
    KWO_LOG(1) << "Login window will be shown when image downloading is finished or bam "
                  "discovery is failed";
    if (auto* parser = Zelq::Utils::OnTheFlyBrandingParser::instance())
        CHECKED_CONNECT(parser, &Zelq::Utils::OnTheFlyBrandingParser::imageDownloadingFinished,
                        this, &ZULKApplication::onLoginInitializationFinished);
    CHECKED_CONNECT(handler, &Zelq::LoginHandler::bamDiscoverFailed, this,
                    &ZULKApplication::onLoginInitializationFinished);
}

void ZULKApplication::onLoginInitializationFinished()
{
    // The sender is the parser only when its signal led here. The disconnect makes that signal
    // count once, so a later image download does not start the login dialog again. After a direct
    // call or the handler's signal the cast gives null and nothing is disconnected.
    if (auto* parser = qobject_cast<Zelq::Utils::OnTheFlyBrandingParser*>(sender()))
        disconnect(parser, &Zelq::Utils::OnTheFlyBrandingParser::imageDownloadingFinished, this,
                   &ZULKApplication::onLoginInitializationFinished);
    GUARD_RETURN(m_LoginWindow);
    // A window already on screen is not activated again, but its login dialog is initialized in
    // both cases.
    if (!m_LoginWindow->isVisible())
        showLoginWindow();
    m_LoginWindow->showAndInitLoginDialog(false);
}

void ZULKApplication::showLoginWindow()
{
    GUARD_RETURN(m_LoginWindow);
    m_LoginWindow->showAndActivate();
}

void ZULKApplication::onLicenseAccepted(bool result)
{
    // Declining goes through the same Quit action as the menu entry, if there is one. Nothing is
    // stored, so the next start shows the licence again.
    if (!result) {
        if (QAction* quit = m_MenuActionProvider
                ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
                : nullptr)
            quit->trigger();
        return;
    }
    // Login initialization was held back while the licence was open, so it is started below with
    // the same arguments that initLoginWindow() uses. Clearing the flag lets later calls to that
    // method through.
    m_EulaShown = false;
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
    if (m_LoginWindow)
        m_LoginWindow->restoreWindowPosition();
    showAndInitLoginWindow(true, false);
}

void ZULKApplication::checkIfPasswordUpdateNeeded(int days, bool onlyNotify)
{
    Zelq::Configuration::Config* config = getConfig();
    if (!config || config->value(Zelq::Configuration::KQorxProfilePath).toString().isEmpty()) {
        KWO_LOG(4) << "Qorx profile path not configured";
        return;
    }
    Zelq::Utils::Credentials::CredentialsManager* manager = m_Client->getCredentialsManager();
    if (!manager)
        return;
    const Zelq::Utils::Credentials::UserCredentials credentials = m_Client->getUserCredentials();

    // One dialog at a time: a further request only raises the open one, and its days and
    // onlyNotify values are not applied to it.
    if (m_PwdChangeDialog) {
        m_PwdChangeDialog->showAndActivate();
        return;
    }
    Zelq::LoginHandler* handler = m_Client->getLoginHandler();
    // True if either of the two sign-in services is enabled. A missing handler counts as false and
    // does not keep the dialog from opening.
    const bool usesLoginServices =
        handler && (handler->isVRNKAuthEnabled() || handler->isCiAuthEnabled());
    m_PwdChangeDialog = new Dialogs::PasswordChangeNotification(
        credentials, Zelq::Utils::Credentials::Qorx, !m_CurrentSession.isNull(), isWindowAlwaysOnTop(),
        usesLoginServices, false);
    Dialogs::PasswordChangeNotification* dialog = m_PwdChangeDialog;
    using Dialogs::PasswordChangeNotification;
    // Requests run from the dialog to the credentials manager and the client, and results run from
    // the client back to the dialog. Everything is connected before the dialog is shown, so an
    // action taken in it finds its receiver.
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::saveCredentials, manager,
                    &Zelq::Utils::Credentials::CredentialsManager::addCredentials);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::sendCredentials, m_Client,
                    &Zelq::Client::sendCredentials);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::pwdUpdateFailedOrCancelled, m_Client,
                    &Zelq::Client::pwdUpdateFailedOrCancelled);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::pwdUpdateSuccessful, m_Client,
                    &Zelq::Client::pwdUpdateSuccessful);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::openSettings, this,
                    qOverload<int, int, int>(&Application::openPreferences));
    CHECKED_CONNECT(m_Client, &Zelq::Client::passwordChangeResult, dialog,
                    &PasswordChangeNotification::passwordChangeResult);
    CHECKED_CONNECT(m_Client, &Zelq::Client::pwdUpdateNetworkError, dialog,
                    &PasswordChangeNotification::pwdUpdateNetworkError);
    // The credentials control belongs to the session. A dialog opened before sign-in has none, so
    // cancelling its notice is not recorded here.
    if (m_CurrentSession) {
        if (Zelq::Qorx::QorxCredentialsControl* control = m_CurrentSession->getQorxCredentialsControl()) {
            CHECKED_CONNECT(dialog, &PasswordChangeNotification::expiryNotifyCancelled, control,
                            &Zelq::Qorx::QorxCredentialsControl::storeNotificationCancelledTimeStamp);
            CHECKED_CONNECT(dialog, &PasswordChangeNotification::expiryNotifyCancelled, control,
                            &Zelq::Qorx::QorxCredentialsControl::removeExpiryNotification);
        }
    }

    // Zero or more days gives the notice, and so does onlyNotify whatever the number. With days at
    // 3 or 0 the notice appears; with -1 the change is demanded, unless onlyNotify is set.
    if (onlyNotify || days >= 0)
        dialog->showExpiryNotification();
    else
        dialog->showPasswordChangeRequired();
}

void ZULKApplication::onShowDisclaimerDialog()
{
    Zelq::Configuration::Config* config = getConfig();
    QString policy;
    if (!config)
        KWO_LOG(2) << "Config is NULL";
    else
        policy = config->value(Zelq::Configuration::KDisclaimerPolicy).toString();

    // The policy "disabled" leaves OK as the only button. Any other value offers Cancel too, and
    // so does the empty policy that results from a missing configuration.
    const QDialogButtonBox::StandardButtons buttons = policy == QLatin1String("disabled")
        ? QDialogButtonBox::Ok
        : QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    const int result = Dialogs::MessageWindow::execQuestion(
        tr("E911 Disclosure"),
        tr("WARNING: Do not use your soft phone to dial 911 except from your registered physical "
           "location. Use at a location other than the registered physical location may route "
           "911 calls to an incorrect 911 dispatch center, potentially delaying or preventing "
           "emergency services. It is recommended that you maintain alternative access to 911 "
           "services."),
        true, isWindowAlwaysOnTop(), buttons, nullptr, QDialogButtonBox::NoButton);
    // Only Accepted counts as consent. Every other result is handled as a refusal by the code
    // below.
    if (result == QDialog::Accepted) {
        emit disclaimerAccepted();
        return;
    }

    // The address comes from the server: only web addresses go to the browser.
    if (config) {
        // An address that was never configured is empty and has no host, so it ends at the log
        // line and no browser opens.
        const QUrl url(config->value(Zelq::Configuration::KDisclaimerDeclinedUrl).toString());
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            QDesktopServices::openUrl(url);
        else
            KWO_LOG(4) << "Disclosure address is not a web address; not opened";
    }
    // With the policy "exit" a refusal ends the application and disclaimerRejected is not emitted.
    // With any other policy the client is told and decides how to go on.
    if (policy == QLatin1String("exit"))
        QCoreApplication::quit();
    else
        emit disclaimerRejected();
}

void ZULKApplication::showConfigureUpdateDialog()
{
    // The client may announce another update while the question is still open; the open box is
    // then raised instead of a second one being made.
    if (m_ConfigureUpdateDialog) {
        m_ConfigureUpdateDialog->showAndActivate();
        return;
    }
    // Made without standard buttons because both are added below with their own texts. The code
    // does not wait for an answer here; the choice arrives later as a button click.
    m_ConfigureUpdateDialog = Dialogs::MessageWindow::showQuestion(
        tr("Configuration Update"),
        tr("Configuration update is available. Please sign in again to apply changes"), true,
        QDialogButtonBox::NoButton, false, false);
    Dialogs::MessageWindow* box = m_ConfigureUpdateDialog;
    GUARD_RETURN(box);
    box->addButton(tr("Ignore"), QDialogButtonBox::RejectRole, false);
    QPushButton* signOut = box->addButton(tr("Sign Out"), QDialogButtonBox::AcceptRole, false);
    GUARD_RETURN(signOut);
    CHECKED_CONNECT(signOut, &QPushButton::clicked, this, [this] {
        // The handler is marked for reconfiguration before the sign-out begins, so the mark is in
        // place when the login starts over. Without a handler the sign-out still goes ahead.
        if (Zelq::LoginHandler* handler = m_Client ? m_Client->getLoginHandler() : nullptr)
            handler->setReconfigure(true);
        startLogout(false);
    });
}

void ZULKApplication::onFailedToFetchLoginToken(int errorCode)
{
    // Positive codes lead to the request error box, zero and negative ones to the configuration
    // error box: 5 takes the first branch, 0 and -1 the second.
    if (errorCode > 0)
        createRequestErrorBox();
    else
        createConfigurationErrorBox();
}

Utils::CommunicationsWindowManager* ZULKApplication::createCommunicationsWindowManager(
    Zelq::Sessions::SessionManagerBase& session)
{
    // The manager is built here but not ready for use yet: initializeCommunicationsWindowManager()
    // gives it the session and the provider factory later, and looks it up through
    // getCommWindowManager().
    auto* manager = new Utils::CommunicationsWindowManager(
        m_NotificationManager, session.contactsManager(), m_PreferencesWatcher);
    using Manager = Utils::CommunicationsWindowManager;
    // openPreferences is overloaded in both classes, so the form with three integers has to be
    // picked by name; a bare member pointer would be ambiguous and would not compile.
    const auto asked = qOverload<int, int, int>(&Manager::openPreferences);
    const auto open = qOverload<int, int, int>(&Application::openPreferences);
    CHECKED_CONNECT(manager, asked, this, open);
    return manager;
}

bool ZULKApplication::initializeCommunicationsWindowManager(Zelq::Sessions::SessionManagerBase& session)
{
    Providers::Factory* factory = getProvidersFactory();
    if (m_NotificationManager)
        m_NotificationManager->setProviderFactory(factory);
    Zelq::Controllers::CommsSessionController* comms = session.commsSessionController();
    Zelq::Actions::CommsSessionWatcherEnabler* watcher =
        factory ? factory->getCommsSessionWatcherEnabler() : nullptr;
    // A missing controller or watcher is logged and the set-up goes on. Only a missing window
    // manager or a failed Initialize() makes this method return false.
    if (comms && watcher)
        CHECKED_CONNECT(watcher, &Zelq::Actions::CommsSessionWatcherEnabler::commsSessionsLimitExceeded, comms,
                        &Zelq::Controllers::CommsSessionController::closeLastSessionWithChatOnly);
    else
        KWO_LOG(4) << "No communications controller or watcher: the session limit is not enforced";
    Utils::CommunicationsWindowManager* manager = getCommWindowManager();
    GUARD_RETURN_VALUE(manager, false);
    return manager->Initialize(&session, factory);
}

void ZULKApplication::setupDefaultCallAction(Zelq::Sessions::SessionManagerBase& session)
{
    using Providers::DefaultCallActionProvider;
    DefaultCallActionProvider* provider = getDefaultCallActionProvider();
    // The main window must exist before this call. Without it nothing below is set up, neither
    // Lync and the URI handler nor the tray menu.
    if (!m_MainWindow || !provider)
        return;
    QML::MainWindow* mainWindow = m_MainWindow;
    CHECKED_CONNECT(provider, &DefaultCallActionProvider::defaultCallActionChanged,
                    mainWindow, &QML::MainWindow::setDefaultCallAction);
    // The signal reports only later changes, so the action in force now is passed on once by hand.
    // The Lync controller and the URI handler below get it the same way.
    const Zelq::Actions::Action::Id current = provider->getDefaultCallAction();
    mainWindow->setDefaultCallAction(current);

    Zelq::Configuration::Config* config = session.config();
    Zelq::Controllers::LyncController* lync = session.lyncController();
    // Lync follows the chosen action only if the configuration asks for it and the session has a
    // controller; the URI handler below depends on no such flag.
    if (configFlag(config, Zelq::Configuration::KLyncSetCallAction) && lync) {
        lync->SetCallActionType(current);
        CHECKED_CONNECT(provider, &DefaultCallActionProvider::defaultCallActionChanged,
                        lync, &Zelq::Controllers::LyncController::SetCallActionType);
        CHECKED_CONNECT(lync, &Zelq::Controllers::LyncController::aboutToCreateCall, mainWindow,
                        &QML::MainWindow::handleAboutToMakeLyncCall);
    }
    if (Zelq::Communications::ProtocolUriSchemeHandler* uriHandler =
            session.getProtocolUriSchemeHandler()) {
        uriHandler->setCallActionType(current);
        CHECKED_CONNECT(provider, &DefaultCallActionProvider::defaultCallActionChanged,
                        uriHandler,
                        &Zelq::Communications::ProtocolUriSchemeHandler::onDefaultCallActionChanged);
    }
    // The tray appends a menu without looking for duplicates, so a second call with the same menu
    // would list it twice.
    if (m_Tray) {
        if (QMenu* menu = provider->getMenu())
            m_Tray->addMenu(menu);
    }
}

void ZULKApplication::showMainWindow()
{
    // The position has to be saved while the window still exists. createLoginWindow() restores it
    // for the next login window after sign-out.
    if (m_LoginWindow)
        m_LoginWindow->storePosition();
    delete m_LoginWindow.data();
    createAndShowMainWindow();

    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    // Without a session or contacts the model is null, and the dialog is still made with it.
    QAbstractItemModel* requests = contacts ? contacts->getContactsModel(kPresenceRequestContacts) : nullptr;
    m_PresenceRequestDialog = new QML::PresenceRequestDialog(requests, isWindowAlwaysOnTop());
    reportCommunicationFeatures();
}

void ZULKApplication::reportCommunicationFeatures()
{
    Zelq::Configuration::Config* config = getConfig();
    if (!config)
        return;
    const Zelq::Actions::Helper helper(config);
    // Core actions 3 to 6 are the communication features 1 to 4.
    for (int feature = 1; feature <= 4; ++feature) {
        if (helper.isEnabled(feature + 2))
            Zelq::Utils::GoogleAnalyticsHelper::getInstance().communicationFeatureFound(feature);
    }
}

void ZULKApplication::createAndShowMainWindow()
{
    // The manager, the factory and the menu actions are passed to the window as they are now, so
    // they must be set up before this method runs.
    Utils::CommunicationsWindowManager* manager = getCommWindowManager();
    m_MainWindow = new QML::MainWindow(m_Client, getProvidersFactory(), m_MenuActionProvider,
                                       manager, m_SettingsModel, isWindowAlwaysOnTop(), nullptr);
    QML::MainWindow* window = m_MainWindow;
    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    using QML::MainWindow;

    // A missing dial controller, like missing contacts further down, is logged and costs only its
    // own connections; the window still opens.
    if (m_ShortcutDialController)
        CHECKED_CONNECT(m_ShortcutDialController,
                        &Zelq::Services::ShortcutDialController::callToAddress, window,
                        &MainWindow::onShortcutCallTriggered);
    else
        KWO_LOG(4) << "m_ShortcutDialController failed. continue with failed assertion";
    const auto settingsPage = qOverload<int, int, int>(&MainWindow::openSettingsPage);
    const auto openPreferences = qOverload<int, int, int>(&Application::openPreferences);
    CHECKED_CONNECT(window, settingsPage, this, openPreferences);
    CHECKED_CONNECT(window, &MainWindow::zulkLinkClicked, this, &Application::cbZulkLinkClicked);
    if (m_PreferencesWatcher)
        CHECKED_CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, window,
                        &MainWindow::preferencesChanged);
    // No session and a session without contacts both give null here, so the log line in the else
    // branch covers the two cases.
    if (Zelq::Contacts::Contacts* contacts = session ? session->contactsManager().Ptr() : nullptr) {
        CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::groupAdded, window,
                        &MainWindow::hasGroupsChanged);
        CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::groupRemoved, window,
                        &MainWindow::hasGroupsChanged);
        CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::furiganaSelectedChanged, window,
                        &MainWindow::onFuriganaSelectedChanged);
    } else {
        KWO_LOG(4) << "contactsManager failed. continue with failed assertion";
    }
    CHECKED_CONNECT(this, &Application::customVestoUrlClicked, window,
                    &MainWindow::customVestoUrlClicked);
    if (session) {
        Zelq::Sessions::Sip::Utils::BlfHolder* blf = session->getBlf();
        // The window is told of the controller only if the service is enabled for this session;
        // otherwise createBlfWindow is never triggered from here.
        if (blf && blf->isServiceEnabled())
            CHECKED_CONNECT(blf, &Zelq::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable,
                            window, &MainWindow::createBlfWindow);
        // This one works in both directions: the window asks for the room to be started, and the
        // controller reports back when it is ready.
        if (Zelq::MyRoom::Controller* room = session->myroomController()) {
            CHECKED_CONNECT(window, &MainWindow::startMyRoom, room,
                            &Zelq::MyRoom::Controller::startMyRoom);
            CHECKED_CONNECT(room, &Zelq::MyRoom::Controller::myRoomReady, window,
                            &MainWindow::onMyRoomReady);
        }
        if (Zelq::MyRoom::CrossLaunchRoomHandler* crossLaunch = session->crossLaunchRoomHandler())
            CHECKED_CONNECT(window, &MainWindow::crossLaunchRoom, crossLaunch,
                            &Zelq::MyRoom::CrossLaunchRoomHandler::onCrossLaunchRoomSession);
        if (Zelq::Sessions::MessageWaitingHolder* waiting = session->messageWaitingHolder())
            CHECKED_CONNECT(waiting, &Zelq::Sessions::MessageWaitingHolder::messages, window,
                            &MainWindow::onMessages);
    }
    // Connections that have the window at one end disappear when it is deleted, so they need no
    // cleanup before the next session. The one below joins the client to the application object,
    // which outlives the windows, and therefore has to be removed by hand.
    CHECKED_CONNECT(m_Client, &Zelq::Client::sessionClosed, window, &MainWindow::cbSessionClosed);
    // The main window of an earlier session connected it already; one connection is enough.
    disconnect(m_Client, &Zelq::Client::showConfigureUpdateDialog, this,
               &ZULKApplication::showConfigureUpdateDialog);
    CHECKED_CONNECT(m_Client, &Zelq::Client::showConfigureUpdateDialog, this,
                    &ZULKApplication::showConfigureUpdateDialog);
    CHECKED_CONNECT(window, &MainWindow::singleClickModeChanged, m_NotificationManager,
                    &NotificationManager::setSingleClickMode);
    CHECKED_CONNECT(window, &MainWindow::mainWindowFocusedChanged, manager,
                    &Utils::CommunicationsWindowManager::setMainWindowFocused);

    // Activated only after the wiring above, so that signals sent during activation reach their
    // receivers.
    window->activate();

    const bool sfbWindowing = session && session->isSfbWindowingModelEnabled();
    Zelq::Configuration::Config* config = session ? session->config() : nullptr;
    // The Sfb windowing model overrules the start-minimized setting: if both are on, minimized is
    // false and the window is not shown here at all. With the model off, the setting decides
    // between showMinimized() and show().
    const bool minimized = !sfbWindowing && configFlag(config, Zelq::Configuration::KStartMinimized);
    if (minimized) {
        window->showMinimized();
        // Leaving here also skips the update dialog below, so a minimized start does not bring it
        // to the front.
        return;
    }
    if (!sfbWindowing)
        window->show();
    // Done after the main window is shown, so that an update dialog that was already open does not
    // end up behind it.
    if (Utils::VersionUpdateUIHelper* updates = m_UpdateRequestDialogHelper.data()) {
        if (updates->isAnyUpdateDialogOpen())
            updates->raiseUpdateRequestDialog();
    }
}
