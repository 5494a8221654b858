#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/application_startup_helper.h"
#include "Utils/connect_check.h"
#include "app_context.h"
#include "Utils/i18n.h"

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QFile>

namespace Utils {
namespace Settings {

namespace {
const Zelq::Setting::SettingKey kUiLanguage(Zelq::Setting::ApplicationKey::UiLanguage);

QString storedLanguageCode()
{
    return Zelq::Setting::Settings(1).value(kUiLanguage, QStringLiteral("en"), false).toString();
}
} // namespace

GeneralPageHandler::GeneralPageHandler(QObject* parent) : PageContentProvider(parent) {}

void GeneralPageHandler::setActive(bool active)
{
    PageContentProvider::setActive(active);
    // Showing the page re-reads the real start-up state.
    initRunOnStartup();
}

void GeneralPageHandler::populateSection(SettingsSection* section, const SettingsConfig&,
                                         QObject* parent)
{
    GUARD_RETURN(section);
    switch (section->getType()) {
    case SettingsSectionType::Language: populateLanguageSettings(section, parent); break;
    case SettingsSectionType::Login: populateRunOnStartupSettings(section, parent); break;
    // Rows still to come: the empty section is dropped by the page.
    case SettingsSectionType::Notifications:
    case SettingsSectionType::SpaceNotifications:
    case SettingsSectionType::Appearance:
    case SettingsSectionType::Accessibility:
    case SettingsSectionType::SoftwareUpdate: break;
    default: KWO_LOG(4) << "false failed. Returning from failed assertion"; break;
    }
}

void GeneralPageHandler::populateLanguageSettings(SettingsSection* section, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::Languages,
                                  parent);
    CHECKED_CONNECT(item, &SettingsItem::valueChanged, this, &GeneralPageHandler::languageChanged);
    section->addItem(item);

    const QString current = storedLanguageCode();
    m_Languages.clear();
    const QMap<QString, QString>& table = I18N::getLanguagesMap();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // A language without program texts is not offered.
        if (!QFile::exists(QStringLiteral(":/translations/ui_") + it.key() + QStringLiteral(".qm")))
            continue;
        m_Languages.insert(it.value(), it.key());
        if (it.key() == current)
            m_CurrentLanguage = it.value();
    }
}

void GeneralPageHandler::populateRunOnStartupSettings(SettingsSection* section, QObject* parent)
{
    m_RunOnStartupItem = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                          SettingsItemTextId::RunOnStartup, parent);
    initRunOnStartup();
    section->addItem(m_RunOnStartupItem);
}

void GeneralPageHandler::initRunOnStartup()
{
    if (!m_RunOnStartupItem)
        return;
    const bool enabled = ApplicationStartupHelper::isRunOnStartupEnabled();
    m_RunOnStartupItem->setErrorTextId(SettingsItemTextId::NoError);
    if (m_RunOnStartupItem->isOn() != enabled)
        setRunOnStartupSwitch(enabled);
    else
        connectRunOnStartupSwitch();
}

void GeneralPageHandler::connectRunOnStartupSwitch()
{
    // Unique: the switch is re-read on every activation of the page.
    connect(m_RunOnStartupItem.data(), &SettingsItem::onChanged, this,
            &GeneralPageHandler::runOnStartUpChanged, Qt::UniqueConnection);
}

void GeneralPageHandler::setRunOnStartupSwitch(bool on)
{
    disconnect(m_RunOnStartupItem.data(), &SettingsItem::onChanged, this,
               &GeneralPageHandler::runOnStartUpChanged);
    m_RunOnStartupItem->setOn(on);
    connectRunOnStartupSwitch();
}

void GeneralPageHandler::runOnStartUpChanged(bool on)
{
    if (!m_RunOnStartupItem || !m_RunOnStartupItem->isEnabled())
        return;
    int error = SettingsItemTextId::NoError;
    if (!ApplicationStartupHelper::setRunOnStartup(on, &error))
        setRunOnStartupSwitch(!on);
    m_RunOnStartupItem->setErrorTextId(static_cast<SettingsItemTextId::Value>(error));
}

void GeneralPageHandler::languageChanged(const QString& language)
{
    if (language != m_CurrentLanguage && m_Languages.contains(language))
        m_CurrentLanguage = language;
    const QString code = m_Languages.value(m_CurrentLanguage);
    if (storedLanguageCode() == code)
        return;

    Zelq::Setting::Settings(1).setValue(kUiLanguage, code);
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().setApplicationLanguage(code);
    I18N::setInstallerLanguage(code);

    AppContext* app = AppContext::instance();
    GUARD_RETURN(app);
    const QString translatorCode = I18N::getLanguagesMap().contains(code) ? code : QStringLiteral("en");
    const QString folder = QStringLiteral(":/translations");
    app->setTranslator(0, QStringLiteral("ui_") + translatorCode, folder);
    app->setQtTranslator(translatorCode);
    app->setTranslator(2, QStringLiteral("ui_custom_") + translatorCode, folder);
    app->setTranslator(3, QString(), QString());
}

QString GeneralPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    case SettingsItemTextId::Languages: return QString();
    case SettingsItemTextId::RunOnStartup: return tr("Run this program when the system starts");
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString GeneralPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    switch (item->getErrorTextId()) {
    case SettingsItemTextId::NoError: return QString();
    case SettingsItemTextId::SettingStartupMissingPrivilegesError:
        return tr("Action could not succeed due to missing administrator privileges.");
    case SettingsItemTextId::SettingStartupFailed: return tr("Action could not succeed.");
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString GeneralPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    if (item->getTextId() == SettingsItemTextId::Languages) {
        if (m_Languages.isEmpty())
            return QString();
        return m_Languages.contains(m_CurrentLanguage) ? m_CurrentLanguage : m_Languages.firstKey();
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

bool GeneralPageHandler::setText(const SettingsItem* item, const QString& text)
{
    if (item->getTextId() == SettingsItemTextId::Languages) {
        if (!m_Languages.contains(text))
            return false;
        m_CurrentLanguage = text;
        return true;
    }
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QStringList GeneralPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    if (item->getTextId() == SettingsItemTextId::Languages)
        return m_Languages.keys();
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

QString GeneralPageHandler::getLanguageCode(const QString& languageName) const
{
    return m_Languages.value(languageName);
}

} // namespace Settings
} // namespace Utils
