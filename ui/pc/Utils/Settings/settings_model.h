#pragma once

#include "Utils/Settings/settings_page_type.h"

#include <Zelq/Utils/SettingsMap.h>

#include <Kwo/Core/Logging/TraceScope.h>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace ApiProvider {
class Controller;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class SettingsConfig;
class SettingsPage;

// The list of preference pages every preferences view binds to; keeps the active page.
class SettingsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QObject* activePage READ getActivePage NOTIFY activePageChanged)
public:
    enum Role {
        TitleRole = 0,
        IconBaseRole = 1,
        TypeRole = 2,
        ActiveRole = 3,
    };

    explicit SettingsModel(Zelq::ApiProvider::Controller* apiController, QObject* parent = nullptr);
    ~SettingsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every page by the page list of the configuration's mode; in a session hands
    // the pages' exported values over through itemsCollected.
    void initializePages(const SettingsConfig& config);
    // Builds the page of that type; an existing page of the type is replaced in its row.
    // A page that ends with no section is not kept.
    void addPage(const SettingsConfig& config, SettingsPageType::Value type);

    // The remembered active page, or null.
    QObject* getActivePage() const;
    SettingsPage* getActiveSettingsPage() const;
    QList<SettingsPage*> getPages() const;

    // Shows the page, then brings the section and its row of the text id into view;
    // -1 for no section or item.
    Q_INVOKABLE void activatePage(int pageType, int sectionType = -1, int itemTextId = -1);
    // The type of the page after (before) the remembered one; -1 at the end of the list.
    Q_INVOKABLE int nextPageType() const;
    Q_INVOKABLE int prevPageType() const;

signals:
    void activePageChanged(QObject* activePage);
    void itemsCollected(const Zelq::Utils::SettingsMap& items);

private slots:
    // A page lost sections; one left with none goes.
    void pageSectionsChanged();

private:
    int rowOf(SettingsPageType::Value type) const;
    void setActive(SettingsPage* page, SettingsPageType::Value type);
    void emitActiveRoleChanged();

    Kwo::Core::Logging::CTraceClassScope m_TraceScope;
    QList<SettingsPage*> m_Pages;
    QPointer<SettingsPage> m_ActivePage;
    SettingsPageType::Value m_ActivePageType = SettingsPageType::Invalid;
    QPointer<Zelq::ApiProvider::Controller> m_ApiController;
    Zelq::Utils::SettingsMap m_CollectedSettings;
    bool m_Resetting = false;
};

} // namespace Settings
} // namespace Utils
