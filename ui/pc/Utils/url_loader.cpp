#include "Utils/url_loader.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/WebButtonHelper.h>

namespace Utils {

namespace {
const QString kToken = QStringLiteral("{token}");
} // namespace

UrlLoader::UrlLoader(const QString& url, bool allowCredentialToken,
                     Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session), m_ConfiguredUrl(url), m_AllowCredentialToken(allowCredentialToken)
{
}

QUrl UrlLoader::resolve(const QString& configured, const QString& resolvedWithoutToken,
                        const QString& token, bool allowCredentialToken)
{
    const QUrl target(QString(resolvedWithoutToken).replace(kToken, QString()));
    const QUrl configuredUrl(configured);
    // A resolved token may not move the address to another host or to clear text.
    const bool sendToken = allowCredentialToken && !token.isEmpty()
                           && target.scheme() == QLatin1String("https")
                           && configuredUrl.scheme() == QLatin1String("https")
                           && !target.host().isEmpty()
                           && target.host().compare(configuredUrl.host(), Qt::CaseInsensitive) == 0;
    if (!sendToken)
        return target;
    return QUrl(QString(resolvedWithoutToken)
                    .replace(kToken, QString::fromLatin1(QUrl::toPercentEncoding(token))));
}

void UrlLoader::reload()
{
    setState(Loading);
    QString resolved = m_ConfiguredUrl;
    const Zelq::Setting::Settings application(1);
    const QString language =
        application.value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage),
                          QStringLiteral("en"))
            .toString();
    Zelq::Utils::WebButtonHelper::resolveUrl(
        m_Session ? m_Session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        m_Session ? m_Session->config() : nullptr, resolved, language, QString());
    const QUrl url = resolve(m_ConfiguredUrl, resolved, credentialToken(), m_AllowCredentialToken);
    if (url != m_Url) {
        m_Url = url;
        emit urlChanged();
    }
    setState(url.isValid() && !url.isEmpty() ? Loaded : Failed);
}

void UrlLoader::setState(State state)
{
    if (state == m_State)
        return;
    m_State = state;
    emit stateChanged();
}

} // namespace Utils
