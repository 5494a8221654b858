#include "Utils/help_interface.h"

#include "Utils/external_links.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/Settings.h>

#include <QUrl>
#include <QUrlQuery>

namespace Utils {

namespace {
HelpInterface::UrlOpener& urlOpener()
{
    static HelpInterface::UrlOpener opener;
    return opener;
}
} // namespace

QString HelpInterface::getHelpContext() const
{
    return QString();
}

HelpInterface::~HelpInterface() = default;

void HelpInterface::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

void HelpInterface::openHelp(const QString& helpContext)
{
    const QString configured = Zelq::Setting::Settings::KHelpFileUrl;
    if (configured.isEmpty())
        return;

    QUrl url = QUrl::fromUserInput(configured);
    // The address comes from the service configuration: hand only web pages to the
    // desktop, never a local file or another scheme's handler.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        KWO_LOG(3) << "Help URL is not an http or https address, not opened. Scheme: " << scheme;
        return;
    }

    // A null value would drop the '=' and the item would carry no value at all.
    const auto orEmpty = [](const QString& value) {
        return value.isNull() ? QStringLiteral("") : value;
    };
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("context"), orEmpty(helpContext));
    const QString language =
        Zelq::Setting::Settings(1).value(Zelq::Setting::UiLanguage, QString()).toString();
    query.addQueryItem(QStringLiteral("lang"), orEmpty(language));
    url.setQuery(query);

    const UrlOpener& opener = urlOpener();
    if (opener)
        opener(url);
    else
        ExternalLinks::openOrTell(url);
}

} // namespace Utils
