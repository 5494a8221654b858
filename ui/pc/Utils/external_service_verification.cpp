/*
 * Runs an address verification with an outside service and reports its outcome by signal. After
 * the question, or directly from update(), a login token is requested, then a session from the
 * configured address; its answer names a page to show and a status address, which is polled until
 * it reports success or failure. One reply, one receive buffer and one state are shared by these
 * steps, so a new request replaces the previous one. conclude() reports the outcome, whereas
 * stop() ends a run silently; the page's destruction counts as a failure while the state is not
 * None.
 */
#include "Utils/external_service_verification.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"
#include "Utils/verification_replies.h"
#include "libqml/components/browser_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Qorx/TokenRetriever.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/NetworkAccess.h>
#include <Zelq/Utils/Utils.h>

#include <QAuthenticator>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QWindow>

namespace Utils {

namespace {

// Set on a reply once its challenge has been answered: a second challenge means refused.
const char kAuthAnswered[] = "verificationAuthAnswered";

ExternalServiceVerification::BrowserWindowFactory& browserWindowFactory()
{
    // One factory serves the whole process; while it is empty, makeBrowserWindow() creates the
    // standard browser window.
    static ExternalServiceVerification::BrowserWindowFactory factory;
    return factory;
}

QWindow* makeBrowserWindow(const QString& userWebCachePath, const QUrl& url)
{
    const ExternalServiceVerification::BrowserWindowFactory& factory = browserWindowFactory();
    if (factory)
        return factory(userWebCachePath, url);
    return new QML::BrowserWindow(userWebCachePath, url, nullptr);
}

// Addresses reach the log without their query, which may carry the user or a token.
QString loggable(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

QString stateName(ExternalServiceVerification::State state)
{
    return QString::fromLatin1(QMetaEnum::fromType<ExternalServiceVerification::State>().valueToKey(state));
}

QString networkErrorName(QNetworkReply::NetworkError code)
{
    const QMetaEnum meta = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char* key = meta.valueToKey(code);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(meta.scope()), QString::fromLatin1(meta.enumName()),
             key ? QString::fromLatin1(key) : QString::number(code));
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    // A missing port stands for the scheme's default, so https without a port equals https with
    // port 443. Taking the default from a is enough, because differing schemes fail the comparison
    // anyway.
    const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(defaultPort) == b.port(defaultPort);
}

// The outcome codes the service reports: 0 confirmed; 1, 3, 5 and 30 failed; others pending.
bool isFailureStatus(int code)
{
    return code == 1 || code == 3 || code == 5 || code == 30;
}

// The page gets the user and, when there is one, the login token; never the password.
QUrl pageUrl(const QString& redirectUrl, const QString& user, const QString& token)
{
    QUrl url(redirectUrl, QUrl::TolerantMode);
    // Starting from the address's own query keeps what the service put there: "page?x=1" with the
    // user "a&b" becomes "page?x=1&user=a%26b".
    QUrlQuery query(url);
    // Encoded here, so that "&", "=" or "+" in a value stay part of it.
    query.addQueryItem(QStringLiteral("user"), QString::fromLatin1(QUrl::toPercentEncoding(user)));
    if (!token.isEmpty())
        query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(query);
    return url;
}

} // namespace

ExternalServiceVerification::ExternalServiceVerification(
    Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_SessionManager(session)
    , m_NetManager(Zelq::Utils::createNetworkAccessManager(this))
{
    KWO_LOG(1) << "Constructing external service verification";
    // finished() starts the timer again after a status request has ended, so a slow answer delays
    // the next poll instead of overlapping with it.
    m_PollTimer.setSingleShot(true);
    m_PollTimer.setInterval(1000);
    CHECKED_CONNECT(&m_PollTimer, &QTimer::timeout, this, &ExternalServiceVerification::startWaitingStatus);
    CHECKED_CONNECT(m_NetManager, &QNetworkAccessManager::authenticationRequired, this,
                    &ExternalServiceVerification::authenticationRequired);
    CHECKED_CONNECT(m_NetManager, &QNetworkAccessManager::sslErrors, this,
                    &ExternalServiceVerification::onSslErrors);
    if (session)
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::sessionStopping, this,
                        &ExternalServiceVerification::onSessionStopping);
}

ExternalServiceVerification::~ExternalServiceVerification()
{
    KWO_LOG(1) << "Destructing external service verification";
    // With the state at None, the page's destruction below passes through closed() without
    // emitting an outcome from a half-destroyed object.
    m_State = None;
    dropReply();
    delete m_ConfirmDialog.data();
    deletePage();
}

void ExternalServiceVerification::setUrl(const QString& url)
{
    m_Url = url;
}

void ExternalServiceVerification::setCredentials(const QString& user, const QString& password)
{
    m_User = user;
    m_Password = password;
}

void ExternalServiceVerification::setPollInterval(int msec)
{
    // A negative interval becomes 0, which polls again as soon as the event loop is free.
    m_PollTimer.setInterval(qMax(0, msec));
}

int ExternalServiceVerification::pollInterval() const
{
    return m_PollTimer.interval();
}

ExternalServiceVerification::State ExternalServiceVerification::state() const
{
    return m_State;
}

Dialogs::MessageWindow* ExternalServiceVerification::confirmDialog() const
{
    return m_ConfirmDialog;
}

QWindow* ExternalServiceVerification::browserWindow() const
{
    return m_BrowserWindow;
}

bool ExternalServiceVerification::isSecureServiceUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(parsed.host()));
}

ExternalServiceVerification::BrowserWindowFactory
ExternalServiceVerification::setBrowserWindowFactory(BrowserWindowFactory factory)
{
    // The previous factory goes back to the caller, who can install it again afterwards.
    BrowserWindowFactory previous = std::move(browserWindowFactory());
    browserWindowFactory() = std::move(factory);
    return previous;
}

bool ExternalServiceVerification::checkUrl() const
{
    if (m_Url.isEmpty()) {
        KWO_LOG(4) << "Cannot start external service verification, because the configured URL is empty";
        return false;
    }
    // The user's credentials answer the service's challenge: only over https.
    if (!isSecureServiceUrl(m_Url)) {
        KWO_LOG(4) << "Cannot start external service verification, because the configured URL is not https: "
                   << loggable(QUrl(m_Url));
        return false;
    }
    return true;
}

void ExternalServiceVerification::start()
{
    KWO_LOG(1) << "Entering function";
    if (!checkUrl())
        return;
    // A page still open ends its run here, as a failure.
    deletePage();
    // Deleting the old question first leaves a single one open, whose Yes leads to accepted().
    // stop() then cancels a token or session request that is still running.
    delete m_ConfirmDialog.data();
    m_ConfirmDialog = nullptr;
    stop();
    m_ConfirmDialog = Dialogs::MessageWindow::showQuestion(
        tr("Address Verification"), tr("Do you need to update your address?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, true);
    GUARD_RETURN(m_ConfirmDialog);
    // Answering No ends the flow without a report.
    CHECKED_CONNECT(m_ConfirmDialog.data(), &Dialogs::MessageWindow::messageAccepted, this,
                    &ExternalServiceVerification::accepted);
}

void ExternalServiceVerification::update()
{
    if (m_ConfirmDialog) {
        KWO_LOG(4) << "Trying to update while still confirming";
        return;
    }
    KWO_LOG(1) << "Entering function";
    // An open page is brought to the front instead of starting another run, which would request a
    // new token and session.
    if (m_BrowserWindow) {
        KWO_LOG(2) << "Verification page already open; raising it";
        if (auto* window = qobject_cast<QML::Window*>(m_BrowserWindow.data()))
            window->showAndActivate();
        else {
            m_BrowserWindow->raise();
            m_BrowserWindow->requestActivate();
        }
        return;
    }
    if (!checkUrl())
        return;
    // A token or session request still running is superseded: the user asked for a fresh check.
    if (m_TokenRequestId != 0 || m_State == FetchingSession)
        KWO_LOG(2) << "Verification already running; starting again";
    // Clearing the token id and dropping the reply leaves late answers to the earlier run nothing
    // to match. The flow then continues as if the question had been answered with Yes.
    stop();
    accepted();
}

void ExternalServiceVerification::accepted()
{
    KWO_LOG(1) << "Entering function";
    m_ConfirmDialog = nullptr;
    const QPointer<Zelq::Qorx::TokenRetriever> retriever =
        m_SessionManager ? m_SessionManager->getTokenRetriever() : nullptr;
    // Without a token source the run ends here with no signal; the state is still None, so a later
    // start() or update() can try again.
    if (!retriever || !retriever->isAvailable()) {
        KWO_LOG(4) << "m_SessionManager->getTokenRetriever()"
                   << " "
                   << "failed. Returning from failed assertion";
        return;
    }
    const Zelq::Configuration::Config* config = m_SessionManager->config();
    const QString value403 = config ? config->value(Zelq::Configuration::KLoginTokenArgument2).toString() : QString();
    const QString value402 = config ? config->value(Zelq::Configuration::KLoginTokenArgument1).toString() : QString();
    // This connection is not undone when a run ends, so a later run may find it in place. Answers
    // are told apart by their request id, not by the connection.
    UNIQUE_CONNECT(retriever.data(), &Zelq::Qorx::TokenRetriever::tokenReceived, this,
                   &ExternalServiceVerification::tokenReceived);
    // The id is stored when the call returns, so an answer has to arrive after that to be matched
    // in tokenReceived().
    m_TokenRequestId = retriever->requestLoginToken(value402, value403);
}

void ExternalServiceVerification::tokenReceived(int requestId, const QString& token, bool error)
{
    // 0 means that no token is awaited. If request 7 was replaced by request 8, the answer to 7 is
    // ignored here, and after stop() so is the answer to 8.
    if (requestId == 0 || requestId != m_TokenRequestId)
        return;
    m_TokenRequestId = 0;
    // Without a token the page asks for the rest itself.
    m_Token = error ? QString() : token;
    KWO_LOG(2) << "Login token " << (m_Token.isEmpty() ? "not received" : "received");
    fetchSession();
}

QNetworkRequest ExternalServiceVerification::request(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", Zelq::Utils::userAgent().toUtf8());
    request.setRawHeader("Accept", "application/json");
    return request;
}

QNetworkReply* ExternalServiceVerification::send(const QUrl& url)
{
    // The buffer and m_Reply serve one request at a time; a reply still running is dropped so that
    // its data cannot mix with the new one.
    if (m_Reply) {
        KWO_LOG(4) << "!m_Reply"
                   << " failed";
        dropReply();
    }
    m_Received.clear();
    // A reply reports through the event loop, so connecting after get() misses nothing, and the
    // callers can set the new state after send() returns.
    m_Reply = m_NetManager->get(request(url));
    CHECKED_CONNECT(m_Reply.data(), &QNetworkReply::finished, this, &ExternalServiceVerification::finished);
    return m_Reply;
}

void ExternalServiceVerification::fetchSession()
{
    const QUrl url(m_Url, QUrl::TolerantMode);
    KWO_LOG(2) << "Requesting the verification session: " << loggable(url);
    send(url);
    m_State = FetchingSession;
}

void ExternalServiceVerification::startWaitingStatus()
{
    const QUrl url(m_StatusUrl, QUrl::TolerantMode);
    KWO_LOG(2) << "Requesting the verification status: " << loggable(url);
    QNetworkReply* reply = send(url);
    // The status may arrive in pieces: each is added to what came before and read again.
    CHECKED_CONNECT(reply, &QNetworkReply::readyRead, this, &ExternalServiceVerification::readStatus);
    m_State = WaitingStatus;
}

void ExternalServiceVerification::readStatus()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    // Data counts only from the current reply and while a status is awaited; a piece from a
    // replaced request would spoil the buffer.
    if (!reply || reply != m_Reply || m_State != WaitingStatus)
        return;
    m_Received += reply->readAll();
    // No value means the text so far holds no status yet, so the method waits for more. A pending
    // code changes nothing here either: finished() arranges the next poll.
    const std::optional<int> code = readVerificationStatus(m_Received);
    if (!code)
        return;
    KWO_LOG(2) << "Status Received: " << *code;
    if (*code == 0)
        conclude(true);
    else if (isFailureStatus(*code))
        conclude(false);
}

void ExternalServiceVerification::finished()
{
    KWO_LOG(1) << "Entering function";
    if (m_State == Finished)
        return;
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        emit verificationFailed();
        return;
    }
    // A superseded request's end changes nothing.
    if (reply != m_Reply)
        return;
    // m_Reply is released before the switch, so that startWaitingStatus() can send the next
    // request without finding this one in the way. The reply is still emitting its signal, hence
    // deleteLater() and not delete.
    m_Reply = nullptr;
    reply->deleteLater();
    // For a session this is the whole body, since readyRead is connected for status requests
    // alone; for a status it adds what readStatus() has not taken yet.
    m_Received += reply->readAll();
    KWO_LOG(2) << "http status: " << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
               << ", bytes: " << m_Received.size();
    KWO_LOG(2) << "State: " << stateName(m_State);
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError)
        KWO_LOG(4) << networkErrorName(error) << " (" << int(error) << ")";

    switch (m_State) {
    case FetchingSession: {
        if (error != QNetworkReply::NoError) {
            // The service could not be reached or refused: the flow ends quietly.
            m_State = None;
            return;
        }
        const std::optional<VerificationSession> session = readVerificationSession(m_Received);
        // An answer that arrived but cannot be read as a session is reported as a failure, unlike
        // the network error above.
        if (!session) {
            conclude(false);
            return;
        }
        // The status address must be stored before startWaitingStatus(), which reads it now and
        // again on each poll.
        m_StatusUrl = session->statusUrl;
        KWO_LOG(2) << "E911 session values: "
                   << "redirectUrl: " << loggable(QUrl(session->redirectUrl))
                   << " m_StatusUrl: " << loggable(QUrl(m_StatusUrl))
                   << " token: " << (session->token.isEmpty() ? "none" : "present");
        openPage(session->redirectUrl);
        startWaitingStatus();
        return;
    }
    case WaitingStatus: {
        // The class's own cancellations do not arrive here, because dropReply() disconnects before
        // it aborts. Any other cancellation ends the polling without an outcome.
        if (error == QNetworkReply::OperationCanceledError) {
            m_State = None;
            return;
        }
        // An address whose protocol is not supported would fail in the same way on each poll, so
        // the run ends as a failure instead of trying again.
        if (error == QNetworkReply::ProtocolUnknownError) {
            m_State = Error;
            conclude(false);
            return;
        }
        if (error == QNetworkReply::NoError) {
            // The body is read once more because its last piece may have been collected just
            // above, after readStatus() last ran.
            const std::optional<int> code = readVerificationStatus(m_Received);
            if (code && (*code == 0 || isFailureStatus(*code))) {
                KWO_LOG(2) << "Status Received: " << *code;
                conclude(*code == 0);
                return;
            }
        }
        KWO_LOG(2) << "Resume waiting the status";
        // Pending codes, unreadable answers and other network errors, such as a lost connection,
        // all lead here. Polling goes on until an outcome arrives, the page is destroyed, or the
        // run is stopped or replaced.
        m_PollTimer.start();
        return;
    }
    case None:
    case Finished:
    case Error:
        return;
    }
}

void ExternalServiceVerification::openPage(const QString& redirectUrl)
{
    if (m_BrowserWindow || !m_SessionManager)
        KWO_LOG(4) << "!m_BrowserWindow && m_SessionManager"
                   << " failed";
    deletePage();
    const QString cachePath = m_SessionManager ? m_SessionManager->getUserWebCachePath() : QString();
    QWindow* window = makeBrowserWindow(cachePath, pageUrl(redirectUrl, m_User, m_Token));
    GUARD_RETURN(window);
    m_BrowserWindow = window;
    // The links run both ways: the window's destruction reaches closed(), and either outcome
    // deletes the window. deleteLater() lets the handlers of the outcome finish first.
    CHECKED_CONNECT(window, &QObject::destroyed, this, &ExternalServiceVerification::closed);
    CHECKED_CONNECT(this, &ExternalServiceVerification::verificationFailed, window, &QObject::deleteLater);
    CHECKED_CONNECT(this, &ExternalServiceVerification::verificationSuccessful, window, &QObject::deleteLater);
    // Modality has to be set before the window is shown; on a visible window it would take effect
    // only after hiding and showing it again.
    window->setModality(Qt::ApplicationModal);
    if (auto* qmlWindow = qobject_cast<QML::Window*>(window))
        qmlWindow->showAndActivate();
    else {
        window->show();
        window->raise();
        window->requestActivate();
    }
}

// Runs for each destruction of the page, whoever caused it. After an outcome or a stop() the state
// is None and nothing more is reported, so the window's end cannot add a failure to a success. In
// start() the page is deleted before stop(), and a run in progress therefore fails here.
void ExternalServiceVerification::closed()
{
    KWO_LOG(1) << "Entering function";
    // The window is going already: the outcome must not queue its deletion again.
    if (QObject* window = sender())
        disconnect(this, nullptr, window, nullptr);
    // Closing the page before the service answered is a failure.
    if (m_State != None)
        conclude(false);
}

void ExternalServiceVerification::onSessionStopping()
{
    // The page goes with the session, without an outcome.
    stop();
    // Deleting the page after stop() matters: in the reverse order closed() would still see a
    // running state and emit a failure.
    deletePage();
}

void ExternalServiceVerification::conclude(bool success)
{
    m_State = Finished;
    // The run is cleared before the signal goes out, so a receiver finds the state at None and may
    // start a new run, and the page deleted by the signal does not count as a failure.
    stop();
    if (success)
        emit verificationSuccessful();
    else
        emit verificationFailed();
}

// Ends the timer, the token wait and the network request without emitting anything. The page and
// the question stay open; callers that want them gone delete them separately. It can be called
// when nothing is running.
void ExternalServiceVerification::stop()
{
    KWO_LOG(1) << "Entering function";
    m_PollTimer.stop();
    m_TokenRequestId = 0;
    dropReply();
    m_State = None;
}

void ExternalServiceVerification::dropReply()
{
    // The member is cleared first because abort() emits finished() while it runs; code reached
    // from there must not find the old reply as the current one.
    QNetworkReply* reply = m_Reply;
    m_Reply = nullptr;
    m_Received.clear();
    if (!reply)
        return;
    // Its last notifications must not reach a later request's state.
    reply->disconnect(this);
    reply->abort();
    // The call may come from one of the reply's own signals, as when readStatus() concludes, so
    // the object has to outlive this function.
    reply->deleteLater();
}

void ExternalServiceVerification::deletePage()
{
    // The window is destroyed at once, and closed() runs inside this delete. The state at this
    // moment decides whether that reports a failure.
    delete m_BrowserWindow.data();
    m_BrowserWindow = nullptr;
}

void ExternalServiceVerification::authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    KWO_LOG(1) << "Entering function";
    // The credentials go only to the configured service, and once per request.
    if (!reply || !authenticator || !sameOrigin(reply->url(), QUrl(m_Url, QUrl::TolerantMode))) {
        KWO_LOG(3) << "Authentication not answered for " << (reply ? loggable(reply->url()) : QString());
        return;
    }
    // Leaving the authenticator untouched makes Qt give up, and the request ends with an
    // authentication error in finished(). The mark belongs to one reply, so a later poll can
    // answer its own first challenge.
    if (reply->property(kAuthAnswered).toBool()) {
        KWO_LOG(3) << "Authentication refused for " << loggable(reply->url());
        return;
    }
    reply->setProperty(kAuthAnswered, true);
    authenticator->setUser(m_User);
    authenticator->setPassword(m_Password);
}

void ExternalServiceVerification::onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    QList<QSslError> ignored;
    for (const QSslError& error : errors) {
        KWO_LOG(4) << error.errorString();
        // Just entries that stand for no error are passed over. A real certificate error stays out
        // of the list, so Qt still ends the request, even when both kinds arrive together.
        if (error.error() == QSslError::NoError) {
            KWO_LOG(2) << "Ignoring QSslError::NoError";
            ignored << error;
        }
    }
    if (reply && !ignored.isEmpty())
        reply->ignoreSslErrors(ignored);
}

} // namespace Utils
