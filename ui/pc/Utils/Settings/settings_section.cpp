/*
 * Holds the rows of one block on a preferences page and tells listeners when they change. populate
 * discards old rows and hands the section to the content provider, and addItem takes in each row
 * and watches for its destruction, so m_Items drops a row that is destroyed elsewhere. Each change
 * ends in itemsChanged, which the page uses to remove a section that has run empty. activate asks
 * the view, after a short delay, to show the section and, if wanted, one row in it.
 */
#include "Utils/Settings/settings_section.h"

#include "Utils/Settings/page_content_provider.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/string_helper.h"

#include <QEvent>
#include <QTimer>

namespace Utils {
namespace Settings {

SettingsSection::SettingsSection(SettingsSectionType::Value type, QObject* parent)
    : QObject(parent)
    , m_TraceScope("SettingsSection", sizeof(SettingsSection), __FILE__, __LINE__, "AppLogger")
    , m_Type(type)
{
    LanguageChangeHelper::Subscribe(this);
}

SettingsSectionType::Value SettingsSection::getType() const { return m_Type; }

QString SettingsSection::getHeader() const
{
    switch (m_Type) {
    case SettingsSectionType::Language: return tr("Language");
    case SettingsSectionType::Login: return tr("Login");
    case SettingsSectionType::Notifications: return tr("Notifications");
    case SettingsSectionType::SpaceNotifications: return tr("Space Notifications");
    case SettingsSectionType::Appearance: return tr("Appearance");
    case SettingsSectionType::DeviceID: return tr("Device ID");
    case SettingsSectionType::Accessibility: return tr("Accessibility");
    case SettingsSectionType::SoftwareUpdate: return tr("Software Update");
    case SettingsSectionType::Audio: return tr("Audio");
    case SettingsSectionType::Video: return tr("Video");
    case SettingsSectionType::RegisterCall: return tr("Register to Call");
    case SettingsSectionType::TeamTelephony: return tr("Team Telephony");
    case SettingsSectionType::PresenceRules: return tr("Availability Rules");
    case SettingsSectionType::Queues: return tr("Queues");
    case SettingsSectionType::MeetingMethod: return tr("Start meeting in:");
    case SettingsSectionType::PluginIntegrationSettings: return tr("Add-in Settings");
    case SettingsSectionType::ExtensionSettings: return tr("Integration Settings");
    case SettingsSectionType::ManageExtensions: return tr("Manage Integrations");
    case SettingsSectionType::Troubleshoot: return tr("Troubleshooting");
    case SettingsSectionType::Proxy: return tr("Proxy");
    case SettingsSectionType::Credentials: return tr("Credentials");
    case SettingsSectionType::Web: return tr("Web");
    case SettingsSectionType::EmergencyService: return tr("Emergency Services");
    // An empty header is a regular answer for these four types, so they return before the log
    // entry that Invalid reaches.
    case SettingsSectionType::TestCall:
    case SettingsSectionType::IncomingCalls:
    case SettingsSectionType::SupplementaryServicesAndHighlightCall:
    case SettingsSectionType::Voicemail: return QString();
    case SettingsSectionType::Vesto: return StringHelper::getVestoName(true);
    case SettingsSectionType::Invalid: break;
    }
    KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QString();
}

bool SettingsSection::isVisible() const { return m_Visible; }

void SettingsSection::setVisible(bool visible)
{
    // Without this check, setting the same value again would notify the views for nothing.
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    emit visibleChanged(visible);
}

QList<SettingsItem*> SettingsSection::getItems() const { return m_Items; }

bool SettingsSection::isEmpty() const { return m_Items.isEmpty(); }

void SettingsSection::addItem(SettingsItem* item)
{
    GUARD_RETURN(item);
    // A row held twice would leave a dangling pointer behind, as removeItemFromList takes out one
    // entry only.
    GUARD_RETURN(!m_Items.contains(item));
    m_Items.append(item);
    // m_Items holds plain pointers, so this connection is what keeps a destroyed row from staying
    // in the list.
    CHECKED_CONNECT(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
    emit itemsChanged();
}

void SettingsSection::removeItemFromList(QObject* item)
{
    // Compared by address only: the row is already being destroyed.
    const void* gone = item;
    // The addresses can be compared because a Q_OBJECT class must have QObject as its first base,
    // so the row and its QObject part start at the same place.
    for (int i = 0; i < m_Items.size(); ++i) {
        if (static_cast<const void*>(m_Items.at(i)) == gone) {
            m_Items.removeAt(i);
            break;
        }
    }
    // If that was the last row, the page takes the section out during this call but deletes it
    // later, so the section still exists when the emit returns.
    emit itemsChanged();
}

void SettingsSection::activate(SettingsItemTextId::Value itemTextId)
{
    // The view needs a moment to lay out a page it has just opened.
    auto* timer = new QTimer(this);
    // The timer is a child of the section, so if the section goes within the 10 ms, the timer goes
    // too and nothing fires. Otherwise it deletes itself after its one timeout.
    timer->setSingleShot(true);
    timer->setInterval(10);
    CHECKED_CONNECT(timer, &QTimer::timeout, this, &SettingsSection::activated);
    CHECKED_CONNECT(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start();

    // Both values mean that no particular row is wanted; the timer above still brings the section
    // into view.
    if (itemTextId == SettingsItemTextId::Invalid || itemTextId == SettingsItemTextId::None)
        return;
    if (SettingsItem* item = findItem(m_Items, itemTextId)) {
        // Queued: the row is focused after the view has scrolled the section into place.
        CHECKED_CONNECT(this, &SettingsSection::activated, item, &SettingsItem::activate,
                        Qt::QueuedConnection);
    }
}

// Searches depth first, a row before its children. For a row A with child A1, followed by B, the
// order is A, A1, B, and the first match is returned.
SettingsItem* SettingsSection::findItem(const QList<SettingsItem*>& items,
                                        SettingsItemTextId::Value textId)
{
    for (SettingsItem* item : items) {
        if (item->getTextId() == textId)
            return item;
        if (SettingsItem* child = findItem(item->getChildItems(), textId))
            return child;
    }
    return nullptr;
}

void SettingsSection::populate(PageContentProvider* provider, const SettingsConfig& config)
{
    // The list is emptied and each row disconnected before its deletion, so removeItemFromList
    // does not run for rows deleted here. Five old rows thus cause one itemsChanged, not five.
    if (!m_Items.isEmpty()) {
        const QList<SettingsItem*> items = m_Items;
        m_Items.clear();
        for (SettingsItem* item : items) {
            disconnect(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
            delete item;
        }
        emit itemsChanged();
    }
    // The old rows are gone by now, so a null provider leaves the section empty rather than
    // unchanged.
    GUARD_RETURN(provider);
    provider->populateSection(this, config, this);
}

bool SettingsSection::event(QEvent* event)
{
    // getHeader translates at each call, so the signal already carries the text in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        emit headerChanged(getHeader());
    return QObject::event(event);
}

QQmlListProperty<SettingsItem> SettingsSection::getItemsProperty()
{
    // Gives QML a read-only view of m_Items; rows get in through addItem alone, where the checks
    // and the destruction watch are.
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsSection::itemCount,
                                          &SettingsSection::itemAt);
}

int SettingsSection::itemCount(QQmlListProperty<SettingsItem>* list)
{
    return static_cast<SettingsSection*>(list->object)->m_Items.size();
}

SettingsItem* SettingsSection::itemAt(QQmlListProperty<SettingsItem>* list, int index)
{
    const auto& items = static_cast<SettingsSection*>(list->object)->m_Items;
    // An index outside the list gives null, as QList::at must not be called with one.
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
