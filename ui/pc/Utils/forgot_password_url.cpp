/*
 * Builds the password-help address from the configured text and adds the interface language when
 * one is set.
 */
#include "Utils/forgot_password_url.h"

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QUrlQuery>

namespace Utils {

QUrl getForgotPasswordUrl()
{
    QUrl url = QUrl::fromUserInput(Zelq::Setting::Settings::KForgotPasswordUrl.trimmed());
    if (url.isEmpty())
        return url;
    Zelq::Setting::Settings settings(1);
    const QString language =
        settings.value(Zelq::Setting::ApplicationKey::UiLanguage, QString(), false).toString();
    if (!language.isEmpty()) {
        // Starting from the existing query keeps its items: "?a=1" becomes "?a=1&lang=en".
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("lang"), language);
        url.setQuery(query);
    }
    return url;
}

} // namespace Utils
