#include "Utils/external_service_verification.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/Utils.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace Utils {

ExternalServiceVerification::ExternalServiceVerification(
    Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_SessionManager(session)
    , m_NetManager(new QNetworkAccessManager(this))
{
    KWO_LOG(1) << "Constructing external service verification";
}

ExternalServiceVerification::~ExternalServiceVerification()
{
    delete m_ConfirmDialog.data();
    if (m_Reply)
        m_Reply->abort();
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

Dialogs::MessageWindow* ExternalServiceVerification::confirmDialog() const
{
    return m_ConfirmDialog;
}

bool ExternalServiceVerification::isSecureServiceUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !parsed.host().isEmpty();
}

void ExternalServiceVerification::start()
{
    if (m_Url.isEmpty()) {
        KWO_LOG(4) << "Cannot start external service verification, because the configured URL is empty";
        return;
    }
    delete m_ConfirmDialog.data();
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
    accepted();
}

void ExternalServiceVerification::accepted()
{
    // The credentials go with the request: only over https.
    if (!isSecureServiceUrl(m_Url)) {
        KWO_LOG(4) << "Emergency address verification refused: the service address is not https";
        emit verificationFailed();
        return;
    }
    if (m_Reply) {
        KWO_LOG(2) << "Emergency address verification already running";
        return;
    }
    QNetworkRequest request{QUrl(m_Url)};
    request.setRawHeader("User-Agent", Zelq::Utils::userAgent().toUtf8());
    request.setRawHeader("Accept", "application/json");
    m_Reply = m_NetManager->get(request);
    CHECKED_CONNECT(m_Reply.data(), &QNetworkReply::finished, this,
                    &ExternalServiceVerification::finished);
}

void ExternalServiceVerification::finished()
{
    QNetworkReply* reply = m_Reply;
    m_Reply = nullptr;
    GUARD_RETURN(reply);
    reply->deleteLater();
    const QByteArray data = reply->readAll();
    KWO_LOG(2) << "Emergency address verification reply, http status: "
               << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || !QJsonDocument::fromJson(data).isObject())
        emit verificationFailed();
}

} // namespace Utils
