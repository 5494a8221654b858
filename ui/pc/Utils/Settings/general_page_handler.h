#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QMap>
#include <QPointer>

namespace Utils {
namespace Settings {

class SettingsItem;

// Rows of the General page: the user-interface language and running at system start-up.
class GeneralPageHandler : public PageContentProvider
{
    Q_OBJECT
public:
    explicit GeneralPageHandler(QObject* parent);

    void setActive(bool active) override;
    void populateSection(SettingsSection* section, const SettingsConfig& config,
                         QObject* parent) override;
    QString getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getErrorText(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getText(const SettingsItem* item, bool afterLanguageChange) const override;
    bool setText(const SettingsItem* item, const QString& text) override;
    QStringList getValues(const SettingsItem* item, bool afterLanguageChange) const override;
    QString getLanguageCode(const QString& languageName) const override;

public slots:
    // The user picked a language by its display name: store it and apply it at once.
    void languageChanged(const QString& language);
    void runOnStartUpChanged(bool on);

private:
    void populateLanguageSettings(SettingsSection* section, QObject* parent);
    void populateRunOnStartupSettings(SettingsSection* section, QObject* parent);
    void initRunOnStartup();
    void setRunOnStartupSwitch(bool on);
    void connectRunOnStartupSwitch();

    // Display name -> language code, sorted by name.
    QMap<QString, QString> m_Languages;
    QString m_CurrentLanguage;
    QPointer<SettingsItem> m_RunOnStartupItem;
};

} // namespace Settings
} // namespace Utils
