#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_section_type.h"

#include <Kwo/Core/Logging/TraceScope.h>

#include <QList>
#include <QObject>
#include <QQmlListProperty>

namespace Utils {
namespace Settings {

class PageContentProvider;
class SettingsConfig;
class SettingsItem;

// A titled group of rows on a preferences page; the page's provider fills it.
class SettingsSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsSectionType::Value type READ getType CONSTANT)
    Q_PROPERTY(QString header READ getHeader NOTIFY headerChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> items READ getItemsProperty NOTIFY itemsChanged)
public:
    explicit SettingsSection(SettingsSectionType::Value type, QObject* parent = nullptr);

    SettingsSectionType::Value getType() const;
    QString getHeader() const;
    bool isVisible() const;
    QList<SettingsItem*> getItems() const;
    bool isEmpty() const;

    // Appends a top-level row; the row leaves the list when it is destroyed.
    void addItem(SettingsItem* item);
    // Drops the current rows and asks the provider for new ones.
    void populate(PageContentProvider* provider, const SettingsConfig& config);
    // Brings the section into view after 10 ms and then the first row (or child row) of the
    // text id, one event-loop turn later; Invalid and None scroll the section only.
    void activate(SettingsItemTextId::Value itemTextId);

public slots:
    void setVisible(bool visible);

signals:
    void headerChanged(const QString& header);
    void visibleChanged(bool visible);
    void itemsChanged();
    void activated();

protected:
    bool event(QEvent* event) override;

private slots:
    void removeItemFromList(QObject* item);

private:
    static SettingsItem* findItem(const QList<SettingsItem*>& items, SettingsItemTextId::Value textId);
    QQmlListProperty<SettingsItem> getItemsProperty();
    static int itemCount(QQmlListProperty<SettingsItem>* list);
    static SettingsItem* itemAt(QQmlListProperty<SettingsItem>* list, int index);

    Kwo::Core::Logging::CTraceClassScope m_TraceScope;
    const SettingsSectionType::Value m_Type;
    bool m_Visible = true;
    QList<SettingsItem*> m_Items;
};

} // namespace Settings
} // namespace Utils
