#include "Utils/Settings/voicemail_page_handler.h"

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

VoicemailPageHandler::VoicemailPageHandler(QObject* parent) : PageContentProvider(parent) {}

void VoicemailPageHandler::populateSection(SettingsSection*, const SettingsConfig&, QObject*) {}

QString VoicemailPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString VoicemailPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString VoicemailPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool VoicemailPageHandler::setText(const SettingsItem* item, const QString&)
{
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList VoicemailPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

} // namespace Settings
} // namespace Utils
