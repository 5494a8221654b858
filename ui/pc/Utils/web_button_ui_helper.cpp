/*
 * Routes a web button's links to the browser, the main view or a tab. The handleLink() overloads
 * choose a target and pass it to openLink(), which resolves the link at once or, if a login token
 * is needed, parks it in m_Pending under the request's id. onLoginTokenReceived() picks it up
 * again, and both paths end in deliver(). Nothing opens while the handler is gone or not ready.
 */
#include "Utils/web_button_ui_helper.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Services/WebButtonLink.h>
#include <Zelq/Utils/Utils.h>

#include <QSet>
#include <QUrl>

namespace Utils {

namespace {
// The text before the first ":" unless that ":" comes first.
QString schemeOf(const QString& url)
{
    const int colon = url.indexOf(QLatin1Char(':'));
    return colon > 0 ? url.left(colon) : QString();
}

// Addresses that would read local files or run script if a browser took them.
bool isRefusedInBrowser(const QString& link)
{
    const QString scheme = schemeOf(link.trimmed()).toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("javascript");
}
} // namespace

WebButtonUiHelper::WebButtonUiHelper(Zelq::Services::WebButtonHandler* handler, QObject* parent)
    : QObject(parent), m_Handler(handler)
{
    if (handler)
        CHECKED_CONNECT(handler, &Zelq::Services::WebButtonHandler::loginTokenReceived, this,
                        &WebButtonUiHelper::onLoginTokenReceived);
}

bool WebButtonUiHelper::isZulk(const QString& url) const { return url.startsWith(QLatin1String("zulk:")); }

bool WebButtonUiHelper::delegatesLocallyAllowed(const QString& url) const
{
    static const QSet<QString> schemes{QStringLiteral("zulk"), QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("file")};
    // The comparison is case-sensitive, and an address without a scheme yields an empty string,
    // which is not in the set.
    return schemes.contains(schemeOf(url));
}

void WebButtonUiHelper::handleLink(const QString& url, bool targetMain) { openLink(url, targetMain ? MainView : Browser); }

void WebButtonUiHelper::handleLink(Zelq::Services::WebButtonLink* link)
{
    if (!link)
        return;
    const QString url = link->getUrl();
    int target = link->getTarget();
    // A link the main view cannot take, such as "mailto:a", falls back to the browser.
    if (target == MainView && !delegatesLocallyAllowed(url))
        target = Browser;
    openLink(url, target);
}

void WebButtonUiHelper::handleLink()
{
    if (!m_Handler)
        return;
    const QString url = m_Handler->getConfigUrl();
    int target = Browser;
    // A tab setting wins over a main-view setting and is not subject to the scheme check; with
    // neither, the browser is used.
    if (m_Handler->getTargetTab())
        target = Tab;
    else if (m_Handler->getTargetMain() && delegatesLocallyAllowed(url))
        target = MainView;
    openLink(url, target);
}

QString WebButtonUiHelper::getTooltip(int error) const
{
    switch (error) {
    case 1:
        //: ERROR
        return tr("Configuration error");
    case 2:
        //: ERROR
        return tr("Unable to load content");
    default:
        return tr("Web Link");
    }
}

bool WebButtonUiHelper::isLoginTokenRequired(const QString& url) const
{
    return m_Handler && m_Handler->isLoginTokenRequired(url);
}

void WebButtonUiHelper::openLink(const QString& link, int target)
{
    if (!m_Handler || !m_Handler->getReady())
        return;
    // The unresolved address is published before the token is requested, so listeners learn of the
    // link while it is still waiting, whatever its target.
    if (link != m_UnresolvedUrl) {
        m_UnresolvedUrl = link;
        emit unresolvedUrlChanged();
    }
    if (m_Handler->isLoginTokenRequired(link)) {
        // The id is known only once requestToken() returns, so a reply can be matched only if it
        // arrives after that. Storing the target with the link lets several requests wait at once,
        // each keeping its own destination.
        m_Pending.insert(m_Handler->requestToken(), qMakePair(link, target));
        return;
    }
    QString resolved = link;
    m_Handler->resolveUrl(resolved, QString());
    deliver(resolved, target);
}

void WebButtonUiHelper::onLoginTokenReceived(int actionId, const QString& token)
{
    // Ids that are not in the map are ignored, including one that was already answered, because an
    // entry is removed before its link is delivered.
    if (!m_Handler || !m_Pending.contains(actionId))
        return;
    const QPair<QString, int> pending = m_Pending.value(actionId);
    m_Pending.remove(actionId);
    QString resolved = pending.first;
    m_Handler->resolveUrl(resolved, token);
    deliver(resolved, pending.second);
}

void WebButtonUiHelper::deliver(const QString& link, int target)
{
    switch (target) {
    case Browser:
        openInBrowser(link);
        break;
    case MainView:
        // A zulk link is handed over as a signal and leaves m_Url alone, so the page shown in the
        // main view stays. Repeating the current address emits nothing, whereas a tab link is
        // signalled each time.
        if (isZulk(link)) {
            emit zulkLinkClicked(link);
        } else if (link != m_Url) {
            m_Url = link;
            emit urlChanged();
        }
        break;
    case Tab:
        emit openLinkInTab(link);
        break;
    default:
        break;
    }
}

void WebButtonUiHelper::openInBrowser(const QString& link)
{
    if (isRefusedInBrowser(link)) {
        // The log gets a hash, which keeps the address itself out of it.
        KWO_LOG(3) << "Refused to open " << Zelq::Utils::toHashedHex(link) << " in the browser.";
        return;
    }
    if (!Zelq::Utils::openUrl(QUrl(link, QUrl::TolerantMode)))
        KWO_LOG(3) << "The web button's link " << Zelq::Utils::toHashedHex(link) << " could not be opened.";
}

} // namespace Utils
