#include "Utils/Settings/extensions_page_handler.h"

#include "Utils/Settings/settings_item.h"

#include <Zelq/ApiProvider/Controller.h>

namespace Utils {
namespace Settings {

ExtensionsPageHandler::ExtensionsPageHandler(QObject* parent, Zelq::ApiProvider::Controller* apiController)
    : PageContentProvider(parent)
    , m_ApiController(apiController)
{
}

void ExtensionsPageHandler::populateSection(SettingsSection*, const SettingsConfig&, QObject*) {}

QString ExtensionsPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString ExtensionsPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString ExtensionsPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool ExtensionsPageHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList ExtensionsPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
