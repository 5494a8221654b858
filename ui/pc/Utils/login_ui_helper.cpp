/*
 * Answers sign-in failures and proxy challenges with dialogs and routes the user's reply back.
 * Credential requests from the login handler and from a session proxy factory end in the same slot
 * and share one dialog. What the user enters goes into the authenticator that came with the
 * request and out through proxyAuthenticationProvided. The signed-out notice leads, once accepted,
 * to onSessionExpired, which opens the selected URL of the IdP list if the handler is still signed
 * out.
 */
#include "Utils/login_ui_helper.h"

#include "Dialogs/message_window.h"
#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/connect_check.h"
#include "app_context.h"

#include <Zelq/LoginHandler.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QPushButton>

namespace Utils {

LoginUiHelper::LoginUiHelper(Zelq::LoginHandler* loginHandler, QObject* parent)
    : QObject(parent), m_LoginHandler(loginHandler)
{
    // A null handler is accepted: nothing is connected, and the slots that use the handler test it
    // first. The member is a plain pointer that is not reset, so a real handler has to stay alive
    // as long as those slots can run.
    if (!m_LoginHandler)
        return;
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::bamDiscoverFailed, this,
                    &LoginUiHelper::onBamDiscoverFailed);
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::requestProxyCredentials, this,
                    &LoginUiHelper::onRequestProxyCredentials);
}

LoginUiHelper::~LoginUiHelper()
{
    // The dialog is created without a parent argument, so it is deleted here. If it is already
    // gone, the QPointer is null and the delete does nothing.
    delete m_ProxyCredsDialog.data();
}

void LoginUiHelper::connectSessionProxyFactory(
    Zelq::NetworkProxy::SessionProxyFactory* proxyFactory)
{
    GUARD_RETURN(proxyFactory);
    using Zelq::NetworkProxy::SessionProxyFactory;
    // The two connections form a loop: the factory's request opens the dialog, and the answer
    // returns through setCredentials. That signal is also emitted for requests of the login
    // handler, so the factory receives those credentials too.
    CHECKED_CONNECT(proxyFactory, &SessionProxyFactory::proxyAuthenticationRequired, this,
                    &LoginUiHelper::onRequestProxyCredentials);
    CHECKED_CONNECT(this, &LoginUiHelper::proxyAuthenticationProvided, proxyFactory,
                    &SessionProxyFactory::setCredentials);
}

Dialogs::SimpleCredentialsDialog* LoginUiHelper::proxyCredentialsDialog() const
{
    return m_ProxyCredsDialog;
}

QString LoginUiHelper::getSessionExpiredText()
{
    return tr("Your session has expired. Sign in again to continue.");
}

void LoginUiHelper::onRequestProxyCredentials(const QNetworkProxy& proxy,
                                              QAuthenticator* authenticator)
{
    // A request that arrives while the dialog exists only brings it forward; the dialog stays
    // bound to the proxy and authenticator of the request that created it.
    if (m_ProxyCredsDialog) {
        m_ProxyCredsDialog->showAndActivate();
        return;
    }
    const QString title = tr("Proxy Authentication");
    const QString text = tr("Proxy authentication required for server: %1:%2")
                             .arg(proxy.hostName())
                             .arg(proxy.port());
    m_ProxyCredsDialog = new Dialogs::SimpleCredentialsDialog(title, text, QString(), QString(), false);
    CHECKED_CONNECT(this, &LoginUiHelper::sessionClosed, m_ProxyCredsDialog.data(),
                    &Dialogs::SimpleCredentialsDialog::onAbortExecution);
    // The lambda runs after the user has answered, so it holds its own copy of the proxy instead
    // of a reference to the signal's argument.
    const QNetworkProxy proxyCopy = proxy;
    CHECKED_CONNECT(m_ProxyCredsDialog.data(),
                    &Dialogs::SimpleCredentialsDialog::credentialsProvided, this,
                    [this, authenticator, proxyCopy](QString username, QString password) {
                        if (authenticator) {
                            authenticator->setUser(username);
                            authenticator->setPassword(password);
                        }
                        emit proxyAuthenticationProvided(username, password,
                                                         proxyCopy.hostName());
                    });
    // The connections above have to exist before the dialog runs, or its answer would find no
    // receiver.
    m_ProxyCredsDialog->exec();
}

void LoginUiHelper::onBamDiscoverFailed(bool isCodeIncorrect)
{
    const QString title = isCodeIncorrect ? tr("Incorrect Access Code") : tr("Server Error");
    const QString text = isCodeIncorrect
        ? tr("Incorrect access code. Please try again.")
        : tr("Error occurred while connecting to server.\nPlease try again later.");

    // Retry and Exit both act on the handler, so without one, or without a branded access code,
    // the user gets a plain warning with OK.
    if (!m_LoginHandler || !m_LoginHandler->accessCodeBranded()) {
        Dialogs::MessageWindow::showWarning(title, text, true, QDialogButtonBox::Ok);
        return;
    }

    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        title, text, true, QDialogButtonBox::NoButton, false, false);
    GUARD_RETURN(box);
    // The box can outlive the handler. The guarded copy turns a late click on Retry into a no-op,
    // and Qt drops the Exit connection together with its receiver.
    QPointer<Zelq::LoginHandler> handler = m_LoginHandler;
    if (QPushButton* retry = box->addButton(tr("Retry"), QDialogButtonBox::AcceptRole, false)) {
        CHECKED_CONNECT(retry, &QPushButton::clicked, this, [handler] {
            if (handler)
                handler->startBamDiscovery(false);
        });
    }
    if (QPushButton* exitButton = box->addButton(tr("Exit"), QDialogButtonBox::RejectRole, false))
        CHECKED_CONNECT(exitButton, &QPushButton::clicked, m_LoginHandler,
                        &Zelq::LoginHandler::exitClient);
}

void LoginUiHelper::onAuthorizationFailed()
{
    // Without a handler this is false, and the general signed-out text is shown.
    const bool byToken = m_LoginHandler && m_LoginHandler->authenticatedByLongLivedToken();
    const QString text = byToken
        ? getSessionExpiredText()
        : tr("You have been signed out. Either your login information has changed or there was "
             "a server error. Sign in again or contact your service provider if the problem "
             "persists.");
    AppContext* app = AppContext::instance();
    const bool alwaysOnTop = app && app->isWindowAlwaysOnTop();
    //: ERROR TITLE for GENERIC ERROR when user's password or login token has expired.
    const QString title = tr("Signed Out");
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showInformation(
        title, text, alwaysOnTop, 0, QDialogButtonBox::Ok, false, false);
    if (!box)
        return;
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                    &LoginUiHelper::onSessionExpired);
    // Takes the notice off the screen when this object goes, as nobody would be left to handle its
    // acceptance.
    CHECKED_CONNECT(this, &QObject::destroyed, box, &QWidget::close);
}

QString LoginUiHelper::getIntendedPurposeString(QVariant intendedPurpose)
{
    // An invalid variant, or a type QVariant cannot convert to text, gives an empty string.
    return intendedPurpose.toString();
}

void LoginUiHelper::onSessionExpired()
{
    GUARD_RETURN(m_LoginHandler);
    // The notice may be accepted long after the failure. If the state has changed since, for
    // instance through a new sign-in, no page is opened.
    if (m_LoginHandler->getLoginState() != Zelq::LoginHandler::SignedOut)
        return;
    if (Zelq::Models::IdPListModel* model = m_LoginHandler->getIdPListModel())
        model->openSelectedUrl();
}

} // namespace Utils
