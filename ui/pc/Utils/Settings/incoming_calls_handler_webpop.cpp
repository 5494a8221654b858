/*
 * Offers the web pop-up switch with its URL field, and reads and writes the URL in the signed-in
 * user's local settings. One configuration flag decides whether the rows exist, a second whether
 * the URL can be edited. An entered URL is trimmed, checked and stored, and a failed check shows
 * as an error on the switch.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/URLUtilities.h>

#include <QUrl>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

namespace {
const Zelq::Setting::SettingKey kWebpopUrlSetting(Zelq::Setting::UserKey::WebPopUrl);
// http or https, then anything without blanks or double quotes.
const QString kWebpopUrlExpression = QStringLiteral("^(http|https)://[^\\s\"]+$");
} // namespace

void IncomingCallsHandler::populateWebpopSettings(SettingsSection* section, QObject* parent)
{
    if (!configFlag(m_Session, Zelq::Configuration::KWebPopUrl))
        return;
    m_WebpopSwitch = new SettingsItem(SettingsItemType::SwitchWithColumn, this, SettingsItemTextId::WebpopSwitch, parent);
    m_WebpopUrlItem = new SettingsItem(SettingsItemType::UrlInputField, this, SettingsItemTextId::WebpopURL,
                                       m_WebpopSwitch, kWebpopUrlExpression);
    m_WebpopUrlItem->setEnabled(configFlag(m_Session, Zelq::Configuration::KWebPopUrlEditable));
    m_WebpopSwitch->addChildItem(m_WebpopUrlItem);
    section->addItem(m_WebpopSwitch);
}

QString IncomingCallsHandler::webpopURL() const
{
    // With editing turned off the field reads as empty, even if a URL is stored.
    if (!configFlag(m_Session, Zelq::Configuration::KWebPopUrlEditable))
        return QString();
    return Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .value(kWebpopUrlSetting, QString())
        .toString();
}

void IncomingCallsHandler::webpopURLChanged(const QString& url)
{
    const QString trimmed = url.trimmed();
    // Empty text counts as valid, so clearing the field also clears the error. The check sees the
    // trimmed text, the same one that is stored.
    const bool valid = url.isEmpty() || Zelq::Utils::URLUtilities::validateURL(QUrl(trimmed));
    if (m_WebpopSwitch)
        m_WebpopSwitch->setErrorTextId(valid ? SettingsItemTextId::NoError : SettingsItemTextId::WebpopError);
    // Stored as given: the call views open only a URL that passes the check.
    Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr).setValue(kWebpopUrlSetting, trimmed);
}

} // namespace Settings
} // namespace Utils
