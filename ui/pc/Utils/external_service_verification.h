#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <functional>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkRequest;

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// Lets the user confirm or update the emergency address of the account on the service's
// verification site: asks first, fetches a verification session, shows the site's page in a
// modal browser window and polls the status address until the service reports the outcome.
// One outcome signal per run.
class ExternalServiceVerification : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        None = 0,
        FetchingSession = 1,
        WaitingStatus = 2,
        Finished = 3,
        Error = 4,
    };
    Q_ENUM(State)

    // Makes the window that shows the verification page (web profile folder, page).
    using BrowserWindowFactory = std::function<QWindow*(const QString& userWebCachePath, const QUrl& url)>;

    ExternalServiceVerification(Zelq::Sessions::SessionManagerBase* session, QObject* parent);
    ~ExternalServiceVerification() override;

    void setUrl(const QString& url);
    void setCredentials(const QString& user, const QString& password);
    // Asked from the menu: runs without asking; refused while the question is open, and only
    // raises the page while one is open.
    void update();
    // Time between the end of one status request and the next.
    void setPollInterval(int msec);
    int pollInterval() const;

    State state() const;
    // The open question, or null.
    Dialogs::MessageWindow* confirmDialog() const;
    // The open verification page, or null.
    QWindow* browserWindow() const;

    // True when the service address may carry the credentials: https with a host, or plain
    // http to this machine only.
    static bool isSecureServiceUrl(const QString& url);
    // Replaces the maker of the page windows; returns the one it replaced. An empty one puts
    // the program's browser window back.
    static BrowserWindowFactory setBrowserWindowFactory(BrowserWindowFactory factory);

public slots:
    // Asks the user whether the address needs updating, then runs the verification.
    void start();
    // Ends a running verification without an outcome.
    void stop();

signals:
    void verificationFailed();
    void verificationSuccessful();

private slots:
    void accepted();
    void closed();
    void finished();
    void readStatus();
    void tokenReceived(int requestId, const QString& token, bool error);
    void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void onSessionStopping();

private:
    bool checkUrl() const;
    QNetworkRequest request(const QUrl& url) const;
    QNetworkReply* send(const QUrl& url);
    void fetchSession();
    void startWaitingStatus();
    void openPage(const QString& redirectUrl);
    void conclude(bool success);
    void dropReply();
    void deletePage();

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QString m_Url;
    QNetworkAccessManager* m_NetManager;
    QPointer<QNetworkReply> m_Reply;
    QByteArray m_Received;
    State m_State = None;
    QPointer<QWindow> m_BrowserWindow;
    QPointer<Dialogs::MessageWindow> m_ConfirmDialog;
    QString m_User;
    QString m_Password;
    QString m_StatusUrl;
    QString m_Token;
    int m_TokenRequestId = 0;
    QTimer m_PollTimer;
};

} // namespace Utils
