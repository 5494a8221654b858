// The full client's way out of a signed-in session: Sign Out, Exit and the forced quit.
#include "zulk_application.h"

#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "tray.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/LoginHandler.h>

#include <QAction>
#include <QPushButton>

// Serves both Sign Out and Exit and tells them apart by the sender. It either asks first or goes
// straight to startLogout.
void ZULKApplication::startingLogout()
{
    const Kwo::Core::Logging::CTraceScope trace(Q_FUNC_INFO, __FILE__, __LINE__, "AppLogger");
    if (m_QuitStarted) {
        KWO_LOG(2) << "Quit already started: request ignored";
        return;
    }
    QAction* quit = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
        : nullptr;
    // The first test matters: in a direct call sender() is null, and with no quit action the two
    // nulls would compare equal and turn a sign-out into an exit.
    const bool isQuitting = sender() && sender() == quit;

    bool mayAsk = true;
    if (!isQuitting) {
        Zelq::Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
        if (!session) {
            KWO_LOG(2) << "Sign out requested without a session: nothing to do";
            return;
        }
        // A session that was forced out or has expired is ending anyway, so the user is not asked.
        // Exit skips this check and may still ask.
        mayAsk = !session->isForcedLogoutOrSessionExpired();
    }
    if (mayAsk && !canLogoutWithoutConfirmation())
        showActiveCommsDialog(isQuitting);
    else
        startLogout(isQuitting);
}

// One window that needs confirmation is enough to return false. No manager, no windows or null
// entries count as nothing to confirm.
bool ZULKApplication::canLogoutWithoutConfirmation() const
{
    Utils::CommunicationsWindowManager* manager = getCommWindowManager();
    if (!manager)
        return true;
    for (Utils::CommunicationSessionUiData* data : manager->getUiDatas()) {
        if (data && !data->canCloseWithoutConfirmation())
            return false;
    }
    return true;
}

void ZULKApplication::showActiveCommsDialog(bool isQuitting)
{
    KWO_LOG(2) << "Showing dialog about active comms sessions on logout"
               << (isQuitting ? " when quitting" : "");
    if (m_ActiveCommsDialog) {
        m_ActiveCommsDialog->raise();
        return;
    }
    const QString title = isQuitting ? tr("Exit") : tr("Sign Out");
    const QString text = isQuitting
        ? tr("Are you sure you want to exit? All active communications will stop on this device.")
        : tr("Are you sure you want to sign out? All active communications will stop on this "
             "device.");
    const QString acceptText = isQuitting ? tr("Exit") : tr("Sign Out");

    m_ActiveCommsDialog = Dialogs::MessageWindow::showQuestion(
        title, text, true, QDialogButtonBox::NoButton, false, false);
    Dialogs::MessageWindow* box = m_ActiveCommsDialog;
    GUARD_RETURN(box);
    box->addButton(tr("Close"), QDialogButtonBox::RejectRole, false);
    QPushButton* accept = box->addButton(acceptText, QDialogButtonBox::AcceptRole, false);
    GUARD_RETURN(accept);
    // The choice is captured by value when the box opens, because by the time of the click
    // sender() would be this button.
    CHECKED_CONNECT(accept, &QPushButton::clicked, this,
                    [this, isQuitting] { startLogout(isQuitting); });
}

// Sign-out leaves m_QuitStarted false, so a later request still works; exit sets it and blocks
// further calls.
void ZULKApplication::startLogout(bool isQuitting)
{
    if (m_QuitStarted)
        return;
    m_QuitStarted = isQuitting;
    KWO_LOG(2) << "Starting logout. quitting: " << (isQuitting ? "yes" : "no");

    if (m_Tray)
        m_Tray->clearMenus();
    announceClose();
    delete m_MainWindow.data();

    Zelq::LoginHandler* handler = m_Client ? m_Client->getLoginHandler() : nullptr;
    if (handler)
        handler->resetUiData();

    // Noted before a window is created, because the login handler must learn whether one existed
    // earlier.
    const bool hadLoginWindow = !m_LoginWindow.isNull();
    if (!hadLoginWindow)
        m_LoginWindow = createLoginWindow();

    if (isQuitting) {
        if (handler)
            handler->onActionQuit(hadLoginWindow);
        emit quitting();
    } else {
        if (m_LoginWindow)
            m_LoginWindow->cbActionSignout();
        emit loggingOut();
    }

    // Comes after the signal, so directly connected listeners still run with the local API up.
    if (m_ApiProviderController) {
        KWO_LOG(2) << "Uninitializing API provider controller";
        m_ApiProviderController->Uninitialize();
    }
}

// Skips the question about active communications. If an exit has already begun, startLogout
// returns at once and the base class still forces the quit.
void ZULKApplication::forceQuit()
{
    KWO_LOG(2) << "Force quitting the application";
    startLogout(true);
    Application::forceQuit();
}
