#pragma once

#include "Utils/Settings/page_content_provider.h"

namespace Utils {
namespace Settings {

// Rows of the Services page. It makes no rows yet; every read answers empty.
class ServicesPageHandler : public PageContentProvider
{
public:
    explicit ServicesPageHandler(QObject* parent);

    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;
};

} // namespace Settings
} // namespace Utils
