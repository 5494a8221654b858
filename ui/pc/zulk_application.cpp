#include "zulk_application.h"

#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/menu_action_provider.h"
#include "Utils/connect_check.h"
#include "libqml/components/eula_dialog.h"
#include "libqml/components/login_window.h"
#include "Utils/preferences_watcher.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QPushButton>
#include <QUrl>

namespace {

// Configuration values read by the checks after sign-in.
constexpr int kQorxProfilePath = 407;
constexpr int kDisclaimerPolicy = 430;
constexpr int kDisclaimerDeclinedUrl = 431;

} // namespace

ZULKApplication::ZULKApplication(int& argc, char** argv)
    : Application(argc, argv, false)
{
}

ZULKApplication::~ZULKApplication() = default;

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

    m_LoginWindow = createLoginWindow();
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
    CHECKED_CONNECT(client, &Zelq::Client::showDisclaimerDialog, this,
                    &ZULKApplication::onShowDisclaimerDialog, Qt::QueuedConnection);
    CHECKED_CONNECT(this, &ZULKApplication::disclaimerAccepted, client,
                    &Zelq::Client::disclaimerAccepted);
    CHECKED_CONNECT(this, &ZULKApplication::disclaimerRejected, client,
                    &Zelq::Client::disclaimerRejected);
    CHECKED_CONNECT(client, &Zelq::Client::credentialsUpdateNeeded, this,
                    &ZULKApplication::checkIfPasswordUpdateNeeded);
    // Until the main window exists to take this connection over.
    CHECKED_CONNECT(client, &Zelq::Client::showConfigureUpdateDialog, this,
                    &ZULKApplication::showConfigureUpdateDialog);

    const bool accepted = Zelq::Setting::Settings(1)
                              .value(Zelq::Setting::AgreementAccepted, false)
                              .toBool();
    m_EulaShown = !accepted;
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
    if (m_LoginWindow && m_LoginWindow->isVisible())
        m_LoginWindow->showAndActivate();
}

void ZULKApplication::returnToLoginWindow()
{
    if (m_LoginWindow) {
        attachPreferencesAction();
        return;
    }
    m_LoginWindow = createLoginWindow();
    showAndInitLoginWindow(false, true);
}

void ZULKApplication::initLoginWindow()
{
    if (m_LoginWindow && !m_EulaShown)
        showAndInitLoginWindow(true, false);
}

QML::LoginWindow* ZULKApplication::createLoginWindow()
{
    GUARD_RETURN_VALUE(m_Client, nullptr);
    Zelq::LoginHandler* handler = m_Client->getLoginHandler();
    auto* window = new QML::LoginWindow(handler, nullptr, m_LoginUiHelper);
    window->activate();
    window->restoreWindowPosition();

    CHECKED_CONNECT(window, &QML::LoginWindow::windowClosed, m_Client, &Zelq::Client::maybeQuit);
    CHECKED_CONNECT(handler, &Zelq::LoginHandler::failedToFetchLoginToken, this,
                    &ZULKApplication::onFailedToFetchLoginToken);
    CHECKED_CONNECT(window, &QML::LoginWindow::raiseDialogs, this, &Application::raiseDialogs);
    if (m_PreferencesWatcher)
        CHECKED_CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, window,
                        &QML::LoginWindow::preferencesChanged);
    return window;
}

void ZULKApplication::attachPreferencesAction()
{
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
    if (auto* parser = qobject_cast<Zelq::Utils::OnTheFlyBrandingParser*>(sender()))
        disconnect(parser, &Zelq::Utils::OnTheFlyBrandingParser::imageDownloadingFinished, this,
                   &ZULKApplication::onLoginInitializationFinished);
    GUARD_RETURN(m_LoginWindow);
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
    if (!result) {
        if (QAction* quit = m_MenuActionProvider
                ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
                : nullptr)
            quit->trigger();
        return;
    }
    m_EulaShown = false;
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
    if (m_LoginWindow)
        m_LoginWindow->restoreWindowPosition();
    showAndInitLoginWindow(true, false);
}

void ZULKApplication::startLogout(bool isQuitting)
{
    KWO_LOG(2) << "Starting logout. quitting: " << (isQuitting ? "yes" : "no");
    if (isQuitting)
        emit quitting();
    else
        emit loggingOut();
    if (m_ApiProviderController) {
        KWO_LOG(2) << "Uninitializing API provider controller";
        m_ApiProviderController->Uninitialize();
    }
}

void ZULKApplication::checkIfPasswordUpdateNeeded(int days, bool onlyNotify)
{
    Zelq::Configuration::Config* config = getConfig();
    if (!config || config->value(kQorxProfilePath).toString().isEmpty()) {
        KWO_LOG(4) << "Qorx profile path not configured";
        return;
    }
    Zelq::Utils::Credentials::CredentialsManager* manager = m_Client->getCredentialsManager();
    if (!manager)
        return;
    const Zelq::Utils::Credentials::UserCredentials credentials = m_Client->getUserCredentials();

    if (m_PwdChangeDialog) {
        m_PwdChangeDialog->showAndActivate();
        return;
    }
    Zelq::LoginHandler* handler = m_Client->getLoginHandler();
    const bool usesLoginServices =
        handler && (handler->isVRNKAuthEnabled() || handler->isCiAuthEnabled());
    m_PwdChangeDialog = new Dialogs::PasswordChangeNotification(
        credentials, Zelq::Utils::Credentials::Qorx, !m_CurrentSession.isNull(),
        isWindowAlwaysOnTop(), usesLoginServices, nullptr);
    Dialogs::PasswordChangeNotification* dialog = m_PwdChangeDialog;
    using Dialogs::PasswordChangeNotification;
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::saveCredentials, manager,
                    &Zelq::Utils::Credentials::CredentialsManager::addCredentials);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::sendCredentials, m_Client,
                    &Zelq::Client::sendCredentials);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::pwdUpdateFailedOrCancelled, m_Client,
                    &Zelq::Client::pwdUpdateFailedOrCancelled);
    CHECKED_CONNECT(dialog, &PasswordChangeNotification::pwdUpdateSuccessful, m_Client,
                    &Zelq::Client::pwdUpdateSuccessful);
    CHECKED_CONNECT(m_Client, &Zelq::Client::pwdUpdateNetworkError, dialog,
                    &PasswordChangeNotification::pwdUpdateNetworkError);

    if (!onlyNotify && days < 0)
        dialog->showPasswordChangeRequired();
    else
        dialog->showExpiryNotification();
}

void ZULKApplication::onShowDisclaimerDialog()
{
    Zelq::Configuration::Config* config = getConfig();
    QString policy;
    if (!config)
        KWO_LOG(2) << "Config is NULL";
    else
        policy = config->value(kDisclaimerPolicy).toString();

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
    if (result == QDialog::Accepted) {
        emit disclaimerAccepted();
        return;
    }

    // The address comes from the server: only web addresses go to the browser.
    if (config) {
        const QUrl url(config->value(kDisclaimerDeclinedUrl).toString());
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            QDesktopServices::openUrl(url);
        else
            KWO_LOG(4) << "Disclosure address is not a web address; not opened";
    }
    if (policy == QLatin1String("exit"))
        QCoreApplication::quit();
    else
        emit disclaimerRejected();
}

void ZULKApplication::showConfigureUpdateDialog()
{
    if (m_ConfigureUpdateDialog) {
        m_ConfigureUpdateDialog->showAndActivate();
        return;
    }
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
        if (Zelq::LoginHandler* handler = m_Client ? m_Client->getLoginHandler() : nullptr)
            handler->setReconfigure(true);
        startLogout(false);
    });
}

void ZULKApplication::onFailedToFetchLoginToken(int errorCode)
{
    const QString text = errorCode > 0
        ? tr("We encountered an error processing your login request. Please try again.")
        : tr("Configuration error, please contact your service provider.");
    Dialogs::MessageWindow::showWarning(tr("Login Failed"), text, isWindowAlwaysOnTop(),
                                        QDialogButtonBox::Ok);
}
