#pragma once

#include "Utils/Settings/settings_item_text_id.h"

#include <QObject>
#include <QStringList>

namespace Utils {
namespace Settings {

class SettingsConfig;
class SettingsItem;
class SettingsSection;

// What a page's rows show and do: items never hold a setting, they ask their page's provider.
// The bool of the text reads is set only when an item asks again after a language change.
class PageContentProvider : public QObject
{
public:
    explicit PageContentProvider(QObject* parent);

    virtual void setActive(bool active);
    virtual bool isActive() const;
    // Makes the section's items, with parent as their QObject parent.
    virtual void populateSection(SettingsSection* section, const SettingsConfig& config,
                                 QObject* parent) = 0;
    virtual QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const = 0;
    // Shown while the row's service is not active; empty by default.
    virtual QString getInactiveText(const SettingsItem* item) const;
    virtual QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const = 0;
    virtual QString getText(const SettingsItem* item, bool afterLanguageChange) const = 0;
    virtual bool setText(const SettingsItem* item, const QString& text) = 0;
    virtual bool setIndex(const SettingsItem* item, int index);
    virtual QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const = 0;
    virtual QString getLanguageCode(const QString& languageName) const;

    // Logs a read for a text id the provider does not answer, unless condition holds.
    static void textIdAssertion(bool condition, const char* caller, SettingsItemTextId::Value textId);

private:
    bool m_Active = false;
};

} // namespace Settings
} // namespace Utils
