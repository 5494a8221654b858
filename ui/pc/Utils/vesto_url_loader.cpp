/*
 * Builds and loads the address of the portal view. A load starts in doLoad(), which asks the
 * reload manager for permission, then handleToken() takes the sign-in token from the session's
 * login object and resolveUrl() puts the address together. The base class fills in the configured
 * address, addQueries() rewrites its query, and finish() receives the result. The token is
 * percent-encoded once, at the start, and every later step relies on that.
 */
#include "Utils/vesto_url_loader.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/UrlReloadManager.h>

#include <QCoreApplication>
#include <QUrlQuery>

namespace Utils {

namespace {
QVariant applicationSetting(Zelq::Setting::ApplicationKey key, const QVariant& fallback)
{
    return Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(key), fallback);
}

// Drops the first item with this key and keeps the order of the rest; a key that is absent changes
// nothing.
void removeFirst(QList<QPair<QString, QString>>& items, const QString& key)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).first == key) {
            items.removeAt(i);
            return;
        }
    }
}
} // namespace

VestoUrlLoader::VestoUrlLoader(const QString& unresolvedUrl, bool usePassword,
                               Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : UrlLoader(unresolvedUrl, usePassword, session, NoTokenRetriever(), parent)
{
    // Without a session the login stays null: the loader then works without a token and gets no
    // reload requests from a session.
    if (session) {
        m_VestoLogin = session->vestoLogin();
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::reloadVesto, this, &VestoUrlLoader::reload);
    }
}

void VestoUrlLoader::doLoad()
{
    KWO_TRACE_SCOPE();
    Zelq::Utils::UrlReloadManager* manager = reloadManager();
    if (!manager || !manager->canReload(false, !m_VestoLogin.isNull())) {
        // Back to idle, so that a later reload() is not stopped by a load that never runs.
        KWO_LOG(1) << "Could not load.";
        setState(ENone);
        return;
    }
    handleToken();
}

void VestoUrlLoader::handleToken()
{
    KWO_TRACE_SCOPE();
    // The login is held by a QPointer, which turns null once the object is destroyed, so it is
    // tested at each load. No login means an empty token and no error; a login that yields an
    // empty token is an error.
    const QString token =
        m_VestoLogin ? QString::fromLatin1(QUrl::toPercentEncoding(m_VestoLogin->getVestoToken())) : QString();
    const bool error = m_VestoLogin && token.isEmpty();
    finish(resolveUrl(token, error), error);
}

QUrl VestoUrlLoader::resolveUrl(const QString& token, bool error)
{
    if (error) {
        KWO_LOG(3) << "Error no token.";
        return QUrl();
    }
    // The override adds to the base result instead of replacing it, so the base class resolves the
    // configured address before the portal's items are appended.
    const QUrl resolved = UrlLoader::resolveUrl(token, false);
    return QUrl(addQueries(resolved.toString(), token), QUrl::TolerantMode);
}

QString VestoUrlLoader::addQueries(const QString& text, const QString& token) const
{
    QUrl url(text, QUrl::TolerantMode);
    QUrlQuery query(url);
    // Items are read in encoded form because they are joined by hand below; decoded values
    // containing "&" or "=" would split into wrong items.
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);

    const Zelq::Configuration::Config* configuration = config();
    const bool analytics = configFlag(configuration, Zelq::Configuration::KAnalyticsOffered)
                           && applicationSetting(Zelq::Setting::ApplicationKey::AnalyticsOn, true).toBool();
    // The configuration pointer is used only while analytics is on. When it is off the three
    // identifiers are still appended, but with empty values, as in "companyId=".
    const auto value = [configuration, analytics](int key) {
        return analytics ? QString::fromLatin1(QUrl::toPercentEncoding(configuration->value(key).toString()))
                         : QString();
    };
    if (analytics)
        KWO_LOG(1) << "Analytics enabled.";
    else
        KWO_LOG(1) << "Analytics disabled.";
    items.append({QStringLiteral("serviceProviderId"), value(Zelq::Configuration::KServiceProviderId)});
    items.append({QStringLiteral("resellerId"), value(Zelq::Configuration::KResellerId)});
    items.append({QStringLiteral("companyId"), value(Zelq::Configuration::KCompanyId)});
    if (!analytics)
        items.append({QStringLiteral("novestometrics"), QStringLiteral("yes")});
    items.append({QStringLiteral("app_name"),
                  QString::fromLatin1(QUrl::toPercentEncoding(QCoreApplication::applicationName()))});
    items.append({QStringLiteral("lang"),
                  QString::fromLatin1(QUrl::toPercentEncoding(
                      applicationSetting(Zelq::Setting::ApplicationKey::UiLanguage, QString()).toString()))});

    // With a login, the address's own credential items give way to the token. For example,
    // "?id=7&x=1" with token "a%2Fb" loses "id", keeps "x=1" and, if the token belongs in the
    // query, ends with "vestoLoginToken=a%2Fb".
    if (m_VestoLogin) {
        removeFirst(items, QStringLiteral("xsp"));
        removeFirst(items, QStringLiteral("id"));
        removeFirst(items, QStringLiteral("password"));
        if (m_VestoLogin->useTokenInQuery()) {
            removeFirst(items, QStringLiteral("vestoLoginToken"));
            items.append({QStringLiteral("vestoLoginToken"), token});
        }
    }

    // Every key and value is percent-encoded already.
    QStringList pairs;
    // An item without a value gains an equals sign here: "flag" becomes "flag=".
    for (const QPair<QString, QString>& item : items)
        pairs << item.first + QLatin1Char('=') + item.second;
    url.setQuery(pairs.join(QLatin1Char('&')), QUrl::TolerantMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace Utils
