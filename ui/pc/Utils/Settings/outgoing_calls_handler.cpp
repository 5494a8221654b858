#include "Utils/Settings/outgoing_calls_handler.h"

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

OutgoingCallsHandler::OutgoingCallsHandler(QObject* parent) : PageContentProvider(parent) {}

void OutgoingCallsHandler::populateSection(SettingsSection*, const SettingsConfig&, QObject*) {}

QString OutgoingCallsHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString OutgoingCallsHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString OutgoingCallsHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool OutgoingCallsHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList OutgoingCallsHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
