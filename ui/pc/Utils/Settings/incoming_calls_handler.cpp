#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

IncomingCallsHandler::IncomingCallsHandler(QObject* parent) : PageContentProvider(parent) {}

void IncomingCallsHandler::populateSection(SettingsSection*, const SettingsConfig&, QObject*) {}

QString IncomingCallsHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString IncomingCallsHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString IncomingCallsHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool IncomingCallsHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList IncomingCallsHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
