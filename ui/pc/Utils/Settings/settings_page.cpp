#include "Utils/Settings/settings_page.h"

#include "Utils/Settings/advanced_page_handler.h"
#include "Utils/Settings/general_page_handler.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/string_helper.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/ApiProvider/Controller.h>

#include <QEvent>

namespace Utils {
namespace Settings {

SettingsPage::SettingsPage(SettingsPageType::Value type,
                           Zelq::ApiProvider::Controller* apiController, QObject* parent)
    : QObject(parent)
    , m_Type(type)
    , m_ApiController(apiController)
{
    switch (m_Type) {
    case SettingsPageType::General: m_ContentProvider = new GeneralPageHandler(this); break;
    case SettingsPageType::Advanced: m_ContentProvider = new AdvancedPageHandler(this); break;
    case SettingsPageType::Invalid:
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        break;
    default:
        // The other pages get their rows with their own providers.
        break;
    }
    LanguageChangeHelper::Subscribe(this);
}

SettingsPage::~SettingsPage()
{
    qDeleteAll(m_Sections);
    m_Sections.clear();
    delete m_ContentProvider;
}

SettingsPageType::Value SettingsPage::getType() const { return m_Type; }

QString SettingsPage::titleFor(SettingsPageType::Value type)
{
    switch (type) {
    case SettingsPageType::General: return tr("General");
    case SettingsPageType::Media: return tr("Audio/Video");
    case SettingsPageType::IncomingCalls: return tr("Incoming Calls");
    case SettingsPageType::OutgoingCalls: return tr("Outgoing Calls");
    case SettingsPageType::Voicemail: return tr("Voicemail");
    case SettingsPageType::Services: return StringHelper::servicesText();
    case SettingsPageType::Extensions: return tr("Integrations");
    case SettingsPageType::Advanced: return tr("Advanced");
    case SettingsPageType::Invalid: break;
    }
    return QString();
}

QString SettingsPage::getTitle() const { return titleFor(m_Type); }

QString SettingsPage::getHelpContext() const
{
    switch (m_Type) {
    case SettingsPageType::General: return QStringLiteral("general");
    case SettingsPageType::Media: return QStringLiteral("media");
    case SettingsPageType::IncomingCalls: return QStringLiteral("incomingcalls");
    case SettingsPageType::OutgoingCalls: return QStringLiteral("outgoingcalls");
    case SettingsPageType::Voicemail: return QStringLiteral("voicemail");
    case SettingsPageType::Services: return QStringLiteral("services");
    case SettingsPageType::Extensions: return QStringLiteral("extensions");
    case SettingsPageType::Advanced: return QStringLiteral("advanced");
    case SettingsPageType::Invalid: break;
    }
    KWO_LOG(4) << "false failed. Returning from failed assertion";
    return QString();
}

QList<SettingsSection*> SettingsPage::getSections() const { return m_Sections; }

PageContentProvider* SettingsPage::getContentProvider() const { return m_ContentProvider; }

Zelq::Utils::SettingsMap SettingsPage::getSettingsMap() const { return m_SettingsMap; }

void SettingsPage::clearSettingsMap() { m_SettingsMap.clear(); }

QList<SettingsSectionType::Value> SettingsPage::sectionTypes(const SettingsConfig& config) const
{
    QList<SettingsSectionType::Value> types;
    switch (m_Type) {
    case SettingsPageType::General:
        types << SettingsSectionType::Language;
        if (config.mode() != SettingsConfig::SignInMode)
            types << SettingsSectionType::Login;
        break;
    case SettingsPageType::Advanced:
        types << SettingsSectionType::Troubleshoot;
        if (config.mode() != SettingsConfig::MeetingMode)
            types << SettingsSectionType::Web;
        break;
    default:
        break;
    }
    return types;
}

void SettingsPage::configure(const SettingsConfig& config)
{
    const QList<SettingsSection*> old = m_Sections;
    m_Sections.clear();
    qDeleteAll(old);

    for (SettingsSectionType::Value type : sectionTypes(config)) {
        auto* section = new SettingsSection(type, this);
        if (m_ContentProvider)
            section->populate(m_ContentProvider, config);
        if (section->isEmpty()) {
            delete section;
            continue;
        }
        if (config.mode() == SettingsConfig::SessionMode
            && (type == SettingsSectionType::Language || type == SettingsSectionType::Troubleshoot))
            exportItems(section);
        m_Sections.append(section);
    }
}

void SettingsPage::exportItems(SettingsSection* section)
{
    for (SettingsItem* item : section->getItems()) {
        if (item->getType() != SettingsItemType::DropDown
            && item->getType() != SettingsItemType::SwitchWithColumn)
            continue;
        m_SettingsMap.insert(item->getTextIdKey(), item->getExportedValue());
    }
}

void SettingsPage::pageChanged(QObject* page)
{
    GUARD_RETURN(m_ContentProvider);
    m_ContentProvider->setActive(page == this);
}

bool SettingsPage::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        emit titleChanged(getTitle());
    return QObject::event(event);
}

QQmlListProperty<SettingsSection> SettingsPage::getSectionsProperty()
{
    return QQmlListProperty<SettingsSection>(this, nullptr, &SettingsPage::sectionCount,
                                             &SettingsPage::sectionAt);
}

int SettingsPage::sectionCount(QQmlListProperty<SettingsSection>* list)
{
    return static_cast<SettingsPage*>(list->object)->m_Sections.size();
}

SettingsSection* SettingsPage::sectionAt(QQmlListProperty<SettingsSection>* list, int index)
{
    const auto& sections = static_cast<SettingsPage*>(list->object)->m_Sections;
    return index >= 0 && index < sections.size() ? sections.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
