#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QPointer>

namespace Zelq {
namespace ApiProvider {
class Controller;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

// Rows of the Integrations page; the local API controller lists the add-ins.
// It makes no rows yet; every read answers empty.
class ExtensionsPageHandler : public PageContentProvider
{
public:
    ExtensionsPageHandler(QObject* parent, Zelq::ApiProvider::Controller* apiController);

    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;

private:
    QPointer<Zelq::ApiProvider::Controller> m_ApiController;
};

} // namespace Settings
} // namespace Utils
