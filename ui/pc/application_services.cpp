// Small services the windows and the session callbacks reach through the application.
#include "application.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/external_service_verification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/session_debug_window.h"
#include "session_scope.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/WebButtonHelper.h>

#include <QAction>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QSessionManager>

namespace {

// Configuration values read here.

// One drag at a time for the whole process.
bool s_DragInProgress = false;

} // namespace

// Null until the client exists, so callers have to check the result.
Zelq::Utils::NativeEventObserver* Application::getNativeEventObserver() const
{
    return m_Client ? m_Client->getNativeEventObserver() : nullptr;
}

void Application::showAndActivateWindow()
{
    // The login window takes precedence: while it exists the main window is not touched, even if
    // there is one. With neither window the call has no effect.
    if (m_LoginWindow) {
        KWO_LOG(1) << "Showing login dialog";
        m_LoginWindow->showAndActivate();
    } else if (m_MainWindow) {
        KWO_LOG(1) << "Showing main window";
        m_MainWindow->doShowAndActivate(true, false);
    }
}

QML::MainWindow* Application::getMainWindow() const
{
    return m_MainWindow;
}

QWindow* Application::getMainWindowHandle() const
{
    return getMainWindow();
}

void Application::showSettings()
{
    // Same precedence as in showAndActivateWindow. In the main window case the window is also
    // activated, as it may be hidden or behind others.
    if (m_LoginWindow) {
        m_LoginWindow->showSettings();
    } else if (m_MainWindow) {
        m_MainWindow->showSettings();
        m_MainWindow->showAndActivate();
    }
}

void Application::openPreferences(int page)
{
    // The value -1 stands for no particular section or item, matching the defaults in
    // cbActionPreferences.
    openPreferences(page, -1, -1);
}

void Application::openPreferences(int page, int section)
{
    openPreferences(page, section, -1);
}

void Application::openPreferences(int page, int section, int item)
{
    QAction* action = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionPreferences)
        : nullptr;
    GUARD_RETURN(action);
    // The request travels as dynamic properties of the action, because triggered carries no such
    // arguments. They must be set before trigger(); cbActionPreferences reads them from its sender
    // and clears them, so a later plain click is not affected.
    action->setProperty("SettingsPageTypeProperty", page);
    action->setProperty("SettingsSectionTypeProperty", section);
    action->setProperty("SettingsItemTextIdProperty", item);
    action->trigger();
}

// Runs a drag and returns when it has ended. Empty type, empty data or a drag already under way
// give IgnoreAction, the same result as a drop that no target accepted.
Qt::DropAction Application::startDrag(const QString& mimeType, const QByteArray& data,
                                      const QPixmap& pixmap)
{
    KWO_LOG(0) << "mimeType empty: " << mimeType.isEmpty() << ", data empty: " << data.isEmpty()
               << ", drag in progress: " << s_DragInProgress;
    if (mimeType.isEmpty() || data.isEmpty() || s_DragInProgress)
        return Qt::IgnoreAction;

    // exec() below processes events while it waits, so this method can be entered again during the
    // drag; the flag turns such calls away.
    s_DragInProgress = true;
    QObject* source = m_MainWindow.data();
    if (!source)
        KWO_LOG(4) << "m_MainWindow" << " failed";
    // Without a source window the drag belongs to the application.
    auto* drag = new QDrag(source ? source : this);
    auto* mime = new QMimeData;
    mime->setData(mimeType, data);
    // The same bytes are offered as plain text too, read as UTF-8, for targets that do not know
    // the custom type.
    mime->setText(QString::fromUtf8(data));
    // The drag takes ownership of the mime data, so it is not deleted here; Qt disposes of the
    // drag itself after exec().
    drag->setMimeData(mime);
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    // Move is the one action offered, so a target that can only copy refuses the drop.
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    s_DragInProgress = false;
    return result;
}

// Works in stages: brings a window forward if the call has no visible controls, then stops unless
// the policy allows the dialpad, then tries the call's own dialpad, and falls back to the one in
// the main window.
void Application::ensureCommunicationControlsAreVisible(int callId)
{
    Utils::CommunicationsWindowManager* manager = getCommWindowManager();
    if (manager && !manager->isCallUiVisible(callId))
        showAndActivateWindow();

    Zelq::Configuration::Config* config = getConfig();
    if (!config
        || !isAllowedToShowCommunicationControls(config->value(Zelq::Configuration::KCommunicationControlsPolicy).toString()))
        return;
    if (manager && manager->activateDialpad(callId))
        return;
    if (!m_MainWindow)
        return;
    // The flag is saved and written back around showDialpad, so that opening the dialpad from here
    // does not change whether the window is to be minimised later.
    const bool needsToMinimize = m_MainWindow->needsToMinimize();
    m_MainWindow->showDialpad();
    m_MainWindow->setNeedsToMinimize(needsToMinimize);
}

void Application::ensureCommunicationControlsAreVisible(int callId, bool accepted)
{
    KWO_LOG(1) << "callId: " << callId << ", accepted: " << accepted;
    Utils::CommunicationsWindowManager* manager = getCommWindowManager();
    // Without a manager this counts as not shown. An accepted call then brings the main window
    // forward, while for a call that was not accepted nothing more happens.
    const bool shown = manager && manager->ensureCommunicationControlsAreVisible(callId, accepted);
    if (!shown && accepted && m_MainWindow)
        m_MainWindow->doShowAndActivate(true, false);
}

// Two policies can allow the controls: "always" does so without condition, "api" while the API is
// initiating a communication. Any other text, including an empty one, forbids them. The comparison
// is case-sensitive.
bool Application::isAllowedToShowCommunicationControls(const QString& policy) const
{
    if (policy == QLatin1String("always"))
        return true;
    return policy == QLatin1String("api") && isApiInitiatingCommunication();
}

bool Application::isApiInitiatingCommunication() const
{
    Zelq::Controllers::CommsSessionController* controller =
        m_CurrentSession ? m_CurrentSession->commsSessionController() : nullptr;
    return controller && controller->isApiInitiatingCommunication();
}

// True when the configuration demands a server, the controller exists and it counts none. With the
// demand set, a count of 0 gives true and 1 gives false; a missing configuration or controller
// also gives false, so neither is reported as a missing server.
bool Application::isApiProviderServerMissing() const
{
    Zelq::Configuration::Config* config = getConfig();
    if (!config)
        return false;
    return config->value(Zelq::Configuration::KApiNeedsServer).toBool() && m_ApiProviderController
        && m_ApiProviderController->serverCount() == 0;
}

// The address is passed by reference and the caller finds the result in the same string. Without a
// session, an empty contacts pointer and a null configuration are passed; the empty pointer is
// spelled out because both branches of the conditional need one type.
void Application::resolveUrl(QString& url) const
{
    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    Zelq::Utils::WebButtonHelper::resolveUrl(
        session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        session ? session->config() : nullptr, url, getLanguage(), QString());
}

// Tells the user why the session ended; the flag selects between a sign-in from another client and
// an expired account.
void Application::showForcedLogoutDialog(bool isFromVarnholt)
{
    QString text;
    if (isFromVarnholt) {
        text = tr("You have been signed out due to signing in from another %1 client.")
                   .arg(applicationName());
    } else {
        //: DO NOT TRANSLATE
        text = tr("expiredUserError");
        // Without a translation the identifier itself would be shown.
        if (text == QLatin1String("expiredUserError"))
            text = tr("Your account has expired. Please contact your service provider.");
    }
    Dialogs::MessageWindow::showInformation(tr("Forced Logout"), text, isWindowAlwaysOnTop(), 0,
                                            QDialogButtonBox::Ok, false, true);
}

// Translates the key types 1 to 3 into their messages. Other values return before the box, so no
// empty warning appears.
void Application::onKeyGenerationError(int keyType)
{
    QString text;
    switch (keyType) {
    case 1:
        //: ERROR DESCRIPTION Extension configuration data lost, please go to Options to re-configure.
        text = tr("Extension configuration data lost, please go to Options to re-configure.");
        break;
    case 2:
        //: ERROR DESCRIPTION Chat history lost, due to "key storage" corruption.
        text = tr("Chat history lost, due to \"key storage\" corruption.");
        break;
    case 3:
        //: ERROR DESCRIPTION Saved options lost, please re-configure.
        text = tr("Saved options lost, please re-configure.");
        break;
    default:
        return;
    }
    Dialogs::MessageWindow::showWarning(applicationName(), text, isWindowAlwaysOnTop(),
                                        QDialogButtonBox::Ok);
}

void Application::handleSceneGraphError()
{
    // Every window reports the lost context: one box answers them all.
    static bool s_Handling = false;
    if (s_Handling)
        return;
    // The critical box runs its own event loop, in which further windows can report the same
    // error; they return at the check above. The rollback resets the flag on every way out,
    // including the guard near the end.
    QScopedValueRollback<bool> handling(s_Handling, true);
    // Read once, before the box opens. The text and the action triggered afterwards then agree,
    // even if the session disappears while the box is open: a user told about a logout gets the
    // sign-out action.
    const bool signedIn = !m_CurrentSession.isNull();
    const QString text = signedIn
        ? tr("The client was unable to display any content. The client will logout. Please sign "
             "in again and if the problem persists contact your system administrator.")
        : tr("The client was unable to display any content. The client will exit. Restart the "
             "client and if the problem persists contact your system administrator.");
    Dialogs::MessageWindow::execCritical(tr("Unable to Show Content"), text, isWindowAlwaysOnTop(),
                                         QDialogButtonBox::Ok);
    // However the box was closed: nothing can be shown any more.
    QAction* action = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(signedIn ? Providers::MenuActionId::ActionSignOut
                                                   : Providers::MenuActionId::ActionQuit)
        : nullptr;
    GUARD_RETURN(action);
    action->trigger();
}

void Application::showSessionDebugWindow()
{
    if (!m_CurrentSession) {
        KWO_LOG(4) << "Session not set!";
        return;
    }
    if (!m_SessionDebugWindow) {
        m_SessionDebugWindow = new QML::SessionDebugWindow();
        if (!m_SessionDebugWindow->loadQML(
                QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true)) {
            KWO_LOG(4) << "m_SessionDebugWindow->loadQML(\"qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml\")"
                       << " " << "failed. Returning from failed assertion";
            return;
        }
    }
    // Set on every opening, because the window is kept between calls while the session may have
    // changed since.
    m_SessionDebugWindow->setModel(m_CurrentSession->getSessionModel());
    m_SessionDebugWindow->show();
}

// Sets up the verification for the current session. An object is created when the configuration
// requires verification and names at least one occasion for it, start or reconnect. With required
// and reconnect set but not start, it is created here without being started.
void Application::initExternalServiceVerification()
{
    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    GUARD_RETURN(session);
    GUARD_RETURN(m_SessionScope);
    // Drops the previous object first, so that each early return below leaves none behind and
    // cbActionUpdateEmergencyAddress falls back to the browser.
    m_SessionScope->setExtServiceVerification(nullptr);

    Zelq::Configuration::Config* config = session->config();
    if (!config)
        return;
    const bool atStart = config->value(Zelq::Configuration::KVerificationAtStart).toBool();
    const bool onReconnect = config->value(Zelq::Configuration::KVerificationOnReconnect).toBool();
    if (!(atStart || onReconnect) || !config->value(Zelq::Configuration::KVerificationRequired).toBool())
        return;

    Zelq::Utils::Credentials::CredentialsData credentials;
    Zelq::Utils::Credentials::CredentialsManager* manager =
        m_Client ? m_Client->getCredentialsManager() : nullptr;
    Zelq::Utils::Credentials::UserCredentials current;
    // Without a manager or current credentials the structure stays as constructed, and its user
    // name and password are passed on in that state.
    if (manager && manager->getCurrentCredentials(current))
        credentials = current.getCredentials(Zelq::Utils::Credentials::Qorx);

    auto* verification = new Utils::ExternalServiceVerification(session, m_SessionScope);
    m_SessionScope->setExtServiceVerification(verification);
    verification->setUrl(config->value(Zelq::Configuration::KVerificationAddress).toString());
    verification->setCredentials(credentials.username, credentials.password);
    if (atStart) {
        // Marks the run as not started by the user, so that a failure makes
        // cbUpdateEmergencyAddressFailed sign out.
        m_EmergencyAddressUpdateFromMenu = false;
        verification->start();
    }
    CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::reconnectingFinished,
                    verification, &Utils::ExternalServiceVerification::start);
    CHECKED_CONNECT(verification, &Utils::ExternalServiceVerification::verificationFailed, this,
                    &Application::cbUpdateEmergencyAddressFailed);
}

void Application::onCloseApplication()
{
    KWO_LOG(2) << "Close application signal received";
    forceQuit();
}

// Quits through the menu action, on the same path as a click. The action's connection is queued,
// so this returns before the logout starts; callers must not expect the application to be gone
// afterwards.
void Application::forceQuit()
{
    QAction* quit = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
        : nullptr;
    GUARD_RETURN(quit);
    quit->trigger();
}

void Application::handleCommitData(QSessionManager& manager)
{
    // Passes on just the two strings, so commitData can be called without a QSessionManager.
    commitData(manager.sessionId(), manager.sessionKey());
}

void Application::commitData(const QString& sessionId, const QString& sessionKey)
{
    KWO_LOG(2) << "System session closing (shutting down): " << sessionId << ":" << sessionKey;
    // Announces the shutdown and does not quit by itself; the work is left to the connected
    // receivers.
    emit aboutToShutdown();
}

void Application::notifyCustomVestoUrlClicked(const QString& url)
{
    emit customVestoUrlClicked(url);
}

// Lets other objects subscribe with a plain function. The connection is bound to the receiver and
// ends when it is destroyed; the returned handle allows an earlier disconnect. It is the pattern
// of the two similar methods below.
QMetaObject::Connection Application::onRaiseDialogs(QObject* receiver, std::function<void()> slot)
{
    return CHECKED_CONNECT(this, &Application::raiseDialogs, receiver, std::move(slot));
}

// The slot is called from announceClose, which sends the signal once; a receiver that subscribes
// after that is not called.
QMetaObject::Connection Application::onAboutToClose(QObject* receiver, std::function<void()> slot)
{
    return CHECKED_CONNECT(this, &Application::aboutToClose, receiver, std::move(slot));
}

void Application::announceClose()
{
    if (m_CloseAnnounced)
        return;
    // Set before the signal, so that a slot which itself leads back here does not announce the
    // close a second time.
    m_CloseAnnounced = true;
    KWO_LOG(2) << "Storing settings before the close";
    emit aboutToClose();
}

QMetaObject::Connection Application::onSsoLoginWindowStatusChanged(QObject* receiver,
                                                                   std::function<void(bool)> slot)
{
    // The slot receives the bool carried by the signal. The function object is moved into the
    // connection, which keeps it for as long as it lasts.
    return CHECKED_CONNECT(this, &Application::ssoLoginWindowStatusChanged, receiver, std::move(slot));
}
