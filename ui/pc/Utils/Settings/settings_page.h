#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <Zelq/Utils/SettingsMap.h>

#include <Kwo/Core/Logging/TraceScope.h>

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
    Q_PROPERTY(QString iconBase READ getIconBase CONSTANT)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsSection> sections READ getSectionsProperty NOTIFY sectionsChanged)
public:
    SettingsPage(SettingsPageType::Value type, Zelq::ApiProvider::Controller* apiController,
                 QObject* parent = nullptr);
    ~SettingsPage() override;

    SettingsPageType::Value getType() const;
    QString getTitle() const;
    // The branded image path of the page's icon; the view appends the state.
    QString getIconBase() const;
    // The help of the focused row when it has its own, else the page's.
    QString getHelpContext() const;
    static QString getHelpContextForItem(SettingsItemTextId::Value textId);
    // The text id of the row the object belongs to (it or a parent names it in
    // "settingsTextId"), or -1.
    static int findFocusItemSettingsTextId(QObject* object);
    QList<SettingsSection*> getSections() const;
    PageContentProvider* getContentProvider() const;

    // Rebuilds the sections for the situation; emits nothing itself.
    void configure(const SettingsConfig& config);

    // Values of the exported rows (mode 1), by the key name of their text id.
    Zelq::Utils::SettingsMap getSettingsMap() const;
    void clearSettingsMap();

    static QString titleFor(SettingsPageType::Value type);
    // The section types the page offers in the situation, before the provider fills them.
    QList<SettingsSectionType::Value> sectionTypes(const SettingsConfig& config) const;

public slots:
    // The model's active page changed; the provider learns whether it is shown.
    void pageChanged(QObject* page);
    // Brings the first section of the type, and the row of the text id, into view.
    void activateSection(Utils::Settings::SettingsSectionType::Value sectionType,
                         Utils::Settings::SettingsItemTextId::Value itemTextId);

signals:
    void titleChanged(const QString& title);
    void sectionsChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void sectionItemsChanged();

private:
    void exportItems(SettingsSection* section);
    QQmlListProperty<SettingsSection> getSectionsProperty();
    static int sectionCount(QQmlListProperty<SettingsSection>* list);
    static SettingsSection* sectionAt(QQmlListProperty<SettingsSection>* list, int index);

    Kwo::Core::Logging::CTraceClassScope m_TraceScope;
    Zelq::Utils::SettingsMap m_SettingsMap;
    const SettingsPageType::Value m_Type;
    PageContentProvider* m_ContentProvider = nullptr;
    QList<SettingsSection*> m_Sections;
    QPointer<Zelq::ApiProvider::Controller> m_ApiController;
};

} // namespace Settings
} // namespace Utils
