#pragma once

#include <QObject>
#include <QPointer>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace Dialogs {
class MessageWindow;
}
namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

// Lets the user confirm or update the emergency address of the account on the service's
// verification site.
class ExternalServiceVerification : public QObject
{
    Q_OBJECT
public:
    ExternalServiceVerification(Zelq::Sessions::SessionManagerBase* session, QObject* parent);
    ~ExternalServiceVerification() override;

    void setUrl(const QString& url);
    void setCredentials(const QString& user, const QString& password);
    // Asked from the menu: runs without asking; refused while the question is open.
    void update();

    // The open question, or null.
    Dialogs::MessageWindow* confirmDialog() const;
    // True when the address may carry the credentials: https with a host.
    static bool isSecureServiceUrl(const QString& url);

public slots:
    // Asks the user whether the address needs updating, then runs the verification.
    void start();

signals:
    void verificationFailed();

private slots:
    void accepted();
    void finished();

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QString m_Url;
    QString m_User;
    QString m_Password;
    QNetworkAccessManager* m_NetManager;
    QPointer<QNetworkReply> m_Reply;
    QPointer<Dialogs::MessageWindow> m_ConfirmDialog;
};

} // namespace Utils
