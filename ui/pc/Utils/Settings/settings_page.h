#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <Zelq/Utils/SettingsMap.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

namespace Zelq {
namespace ApiProvider {
class Controller;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class PageContentProvider;
class SettingsConfig;
class SettingsSection;

// One entry of the preferences navigation: a type, a title, a help context, the page's
// content provider and its sections.
class SettingsPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsPageType::Value type READ getType CONSTANT)
    Q_PROPERTY(QString title READ getTitle NOTIFY titleChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsSection> sections READ getSectionsProperty NOTIFY sectionsChanged)
public:
    SettingsPage(SettingsPageType::Value type, Zelq::ApiProvider::Controller* apiController,
                 QObject* parent = nullptr);
    ~SettingsPage() override;

    SettingsPageType::Value getType() const;
    QString getTitle() const;
    // Empty when the page has none.
    QString getHelpContext() const;
    QList<SettingsSection*> getSections() const;
    PageContentProvider* getContentProvider() const;

    // Rebuilds the sections for the situation; emits nothing itself.
    void configure(const SettingsConfig& config);

    // Values of the exported rows (mode 1), by the key name of their text id.
    Zelq::Utils::SettingsMap getSettingsMap() const;
    void clearSettingsMap();

    static QString titleFor(SettingsPageType::Value type);

public slots:
    // The model's active page changed; the provider learns whether it is shown.
    void pageChanged(QObject* page);

signals:
    void titleChanged(const QString& title);
    void sectionsChanged();

protected:
    bool event(QEvent* event) override;

private:
    QList<SettingsSectionType::Value> sectionTypes(const SettingsConfig& config) const;
    void exportItems(SettingsSection* section);
    QQmlListProperty<SettingsSection> getSectionsProperty();
    static int sectionCount(QQmlListProperty<SettingsSection>* list);
    static SettingsSection* sectionAt(QQmlListProperty<SettingsSection>* list, int index);

    Zelq::Utils::SettingsMap m_SettingsMap;
    const SettingsPageType::Value m_Type;
    PageContentProvider* m_ContentProvider = nullptr;
    QList<SettingsSection*> m_Sections;
    QPointer<Zelq::ApiProvider::Controller> m_ApiController;
};

} // namespace Settings
} // namespace Utils
