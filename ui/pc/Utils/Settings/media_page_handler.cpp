#include "Utils/Settings/media_page_handler.h"

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

MediaPageHandler::MediaPageHandler(QObject* parent) : PageContentProvider(parent) {}

void MediaPageHandler::populateSection(SettingsSection*, const SettingsConfig&, QObject*) {}

QString MediaPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString MediaPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString MediaPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool MediaPageHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList MediaPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
