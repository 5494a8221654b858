/*
 * Resolves an address with placeholders into the URL a web view shows, and keeps track of whether
 * loading it is under way, done or failed. A reload passes from reload to doLoad, through the
 * token fetcher if there is one, and ends in finish, which publishes the URL and then the state.
 * The reload manager decides whether loading is allowed and asks for reloads. When the view
 * reports a failure, the loader turns to the manager and waits for its signal to reload the view.
 * The members behind d are shared by all these steps.
 */
#include "Utils/url_loader.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Qorx/TokenFetcher.h>
#include <Zelq/Qorx/TokenRetriever.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/UrlReloadManager.h>
#include <Zelq/Utils/Utils.h>
#include <Zelq/Utils/WebButtonHelper.h>

#include <QPointer>
#include <QRegularExpression>

namespace Utils {

namespace {
const QRegularExpression& passwordPlaceholder()
{
    // Escaped because the parentheses would otherwise form a group; built once and matched in any
    // letter case, so %(password) is found too.
    static const QRegularExpression re(QRegularExpression::escape(QStringLiteral("%(Password)")),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Log lines carry this hash in place of the address, since a resolved address can contain a token
// or the password.
QString hashed(const QUrl& url) { return Zelq::Utils::toHashedHex(url.toString()); }
QString hashed(const QString& url) { return Zelq::Utils::toHashedHex(url); }

// Read anew for each resolve, so a reload picks up a changed language.
QString uiLanguage()
{
    return Zelq::Setting::Settings(1)
        .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage), QString())
        .toString();
}
} // namespace

struct UrlLoader::Private
{
    // Kept with its placeholders, so each reload resolves it again with current values.
    QString unresolvedUrl;
    QUrl url;
    // Base64 of the platform password; a secret: never logged.
    QString password;
    State state = ENone;
    // Null when no token has to be fetched first; otherwise a child of the loader.
    Zelq::Qorx::TokenFetcher* tokenFetcher = nullptr;
    QPointer<const Zelq::Configuration::Config> config;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts;
    Zelq::Utils::UrlReloadManager* reloadMgr = nullptr;
};

UrlLoader::UrlLoader(const QString& unresolvedUrl, bool usePassword, Zelq::Sessions::SessionManagerBase* session,
                     QObject* parent)
    : QObject(parent), d(new Private)
{
    // A null session gives null for each part. Without a reload manager doLoad gives up, so such a
    // loader never produces a URL.
    build(unresolvedUrl, usePassword, session ? session->config() : nullptr,
          session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
          session ? session->getTokenRetriever().data() : nullptr, session ? session->credentialsManager() : nullptr,
          session ? session->getUrlReloadManager() : nullptr);
    connectReloadManager();
}

UrlLoader::UrlLoader(const QString& unresolvedUrl, bool usePassword, Zelq::Sessions::SessionManagerBase* session,
                     NoTokenRetriever, QObject* parent)
    : QObject(parent), d(new Private)
{
    // The null retriever means no token fetcher is created, so the address is resolved at once
    // with an empty token.
    build(unresolvedUrl, usePassword, session ? session->config() : nullptr,
          session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(), nullptr,
          session ? session->credentialsManager() : nullptr, session ? session->getUrlReloadManager() : nullptr);
    connectReloadManager();
}

UrlLoader::~UrlLoader() { delete d; }

void UrlLoader::build(const QString& unresolvedUrl, bool usePassword, const Zelq::Configuration::Config* config,
                      const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>& contacts,
                      Zelq::Qorx::TokenRetriever* retriever,
                      Zelq::Utils::Credentials::CredentialsManager* credentials,
                      Zelq::Utils::UrlReloadManager* reloadManager)
{
    d->unresolvedUrl = unresolvedUrl;
    d->config = config;
    d->contacts = contacts;
    d->reloadMgr = reloadManager;

    // The credentials are read only if the caller allows it and the address has the placeholder;
    // otherwise the password stays empty and the placeholder is later replaced by nothing.
    if (usePassword && credentials && unresolvedUrl.contains(passwordPlaceholder())) {
        Zelq::Utils::Credentials::CredentialsData data;
        // Base64 turns "abc" into "YWJj".
        if (credentials->getCurrentCredentials(Zelq::Utils::Credentials::Qorx, data))
            d->password = QString::fromLatin1(data.password.toLatin1().toBase64());
    }

    // The token is fetched only when the address asks for one and the retriever can deliver it. In
    // other cases doLoad resolves without waiting.
    if (Zelq::Utils::WebButtonHelper::containsVHToken(unresolvedUrl) && retriever && retriever->isAvailable()) {
        d->tokenFetcher = new Zelq::Qorx::TokenFetcher(retriever, config, this);
        CHECKED_CONNECT(d->tokenFetcher, &Zelq::Qorx::TokenFetcher::tokenFetched, this, &UrlLoader::onTokenFetched);
    }

    if (reloadManager)
        CHECKED_CONNECT(reloadManager, &Zelq::Utils::UrlReloadManager::indicateNetworkDown, this,
                        &UrlLoader::cannotLoadNetworkDown);
}

void UrlLoader::connectReloadManager()
{
    if (!d->reloadMgr) {
        KWO_LOG(4) << "(base->getUrlReloadManager())"
                   << " failed. "
                   << "\"Signal receiver must not be NULL because it causes a crash.\"";
        return;
    }
    // These two connections close the circle: a failed view leads through requestReloadRights to
    // the manager, and the manager's doReloadIfNeeded leads back to reload.
    CHECKED_CONNECT(d->reloadMgr, &Zelq::Utils::UrlReloadManager::doReloadIfNeeded, this, &UrlLoader::reload);
    CHECKED_CONNECT(this, &UrlLoader::requestReloadRights, d->reloadMgr,
                    &Zelq::Utils::UrlReloadManager::onUrlLoadFailed);
}

QUrl UrlLoader::getUrl() const { return d->url; }
UrlLoader::State UrlLoader::getState() const { return d->state; }
QString UrlLoader::getUnresolvedUrl() const { return d->unresolvedUrl; }
Zelq::Utils::UrlReloadManager* UrlLoader::reloadManager() const { return d->reloadMgr; }
const Zelq::Configuration::Config* UrlLoader::config() const { return d->config; }

bool UrlLoader::hasContactToken() const
{
    return Zelq::Utils::WebButtonHelper::containsContactToken(d->unresolvedUrl);
}

void UrlLoader::reload()
{
    KWO_LOG(1) << "Reload for " << hashed(d->url);
    // The second argument is worked out only here; doLoad asks again but passes false for it.
    if (!d->reloadMgr
        || !d->reloadMgr->canReload(hasContactToken(), isVesto() && d->reloadMgr->vestoTokenRequired()))
        return;
    KWO_LOG(1) << "In state: " << int(d->state);
    // A load waiting for its token is left to finish, so a second request starts no second fetch.
    if (d->state == ELoading)
        return;
    // Must be set before doLoad, because finish recognises a reload by this state and then
    // announces even an unchanged URL.
    setState(ELoading);
    doLoad();
}

void UrlLoader::doLoad()
{
    if (!d->reloadMgr || !d->reloadMgr->canReload(hasContactToken(), false)) {
        KWO_LOG(1) << "Could not load.";
        // Leaves ELoading again; if the state stayed, reload would refuse every later request.
        setState(ENone);
        return;
    }
    if (d->tokenFetcher) {
        // The load goes on in onTokenFetched, so the state remains ELoading until the token or an
        // error arrives.
        d->tokenFetcher->fetchToken();
        return;
    }
    finish(resolveUrl(QString(), false), false);
}

void UrlLoader::onTokenFetched(const QString& token, bool error) { finish(resolveUrl(token, error), error); }

void UrlLoader::finish(const QUrl& url, bool error)
{
    // The URL goes first because its force flag depends on the state that the next line replaces.
    // Listeners to urlChanged thus still see ELoading during a reload. After a token error they
    // get an empty URL, followed by EFailed.
    setUrl(url, d->state == ELoading);
    setState(error ? EFailed : ESuccess);
}

void UrlLoader::setUrl(const QUrl& url, bool force)
{
    // An equal URL is normally not announced; force sends it anyway, so that a view loads the same
    // address again.
    if (url == d->url && !force)
        return;
    KWO_LOG(1) << "Url changed: [" << hashed(url) << "] != "
               << "[" << hashed(d->url) << "] by force: " << force;
    d->url = url;
    emit urlChanged(url);
}

void UrlLoader::setState(State state)
{
    if (state == d->state)
        return;
    d->state = state;
    emit stateChanged(state);
}

QUrl UrlLoader::resolveUrl(const QString& token, bool error)
{
    if (error)
        return QUrl();
    Kwo::Core::Logging::CTraceScope scope("!error", __FILE__, __LINE__, "AppLogger");
    // Works on a copy, as the helper replaces the placeholders in the text it is given.
    QString text = d->unresolvedUrl;
    Zelq::Utils::WebButtonHelper::resolveUrl(d->contacts, d->config, text, uiLanguage(), token);
    if (text.contains(passwordPlaceholder())) {
        // The password travels only inside an encrypted connection.
        const bool https = QUrl(QString(text).remove(passwordPlaceholder()), QUrl::TolerantMode).scheme()
                           == QLatin1String("https");
        if (!https && !d->password.isEmpty())
            KWO_LOG(3) << "Password left out of the address " << hashed(text) << ": not https.";
        text.replace(passwordPlaceholder(), https ? d->password : QString());
    }
    return QUrl(text, QUrl::TolerantMode);
}

void UrlLoader::viewFailedToLoad()
{
    KWO_LOG(3) << "View for " << hashed(d->url) << " failed to load";
    setState(EFailed);
    // Without a URL there is nothing to load again, so the manager is not asked.
    if (d->url.isEmpty())
        return;
    KWO_LOG(0) << "Expecting reloading...";
    // Connected before the request below, so an answer sent during that emit is not missed. The
    // unique connection keeps repeated failures from causing several reloads for one answer.
    if (d->reloadMgr)
        CHECKED_CONNECT(d->reloadMgr, &Zelq::Utils::UrlReloadManager::doForceReloadView, this,
                        &UrlLoader::handleReloadView, Qt::UniqueConnection);
    emit requestReloadRights();
}

QString UrlLoader::targetOrigin() const
{
    const QString scheme = d->url.scheme();
    // Only web addresses with a host have an origin here; others, including the empty URL after an
    // error, give an empty string.
    if ((scheme != QLatin1String("https") && scheme != QLatin1String("http")) || d->url.host().isEmpty())
        return QString();
    // Scheme, host and an explicit port remain.
    const QUrl origin = d->url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                        | QUrl::RemoveFragment);
    return origin.toString(QUrl::FullyEncoded);
}

void UrlLoader::handleReloadView()
{
    // Each failure waits for one answer only. Disconnecting comes before the signal, so a view
    // that fails again during reloadView can connect anew without losing that connection here.
    if (d->reloadMgr)
        disconnect(d->reloadMgr, &Zelq::Utils::UrlReloadManager::doForceReloadView, this,
                   &UrlLoader::handleReloadView);
    emit reloadView();
}

} // namespace Utils
