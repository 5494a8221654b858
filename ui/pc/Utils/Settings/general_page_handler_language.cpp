// The General page's language row and the run-at-start-up switch.
#include "Utils/Settings/general_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/application_startup_helper.h"
#include "Utils/connect_check.h"
#include "Utils/i18n.h"
#include "app_context.h"

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <QFile>

namespace Utils {
namespace Settings {

namespace {
QString storedLanguageCode()
{
    // Without a stored choice the answer is "en", so a first start counts as English.
    return Zelq::Setting::Settings(1)
        .value(Zelq::Setting::ApplicationKey::UiLanguage, QStringLiteral("en"), false)
        .toString();
}
} // namespace

void GeneralPageHandler::populateLanguageSettings(SettingsSection* section, QObject* parent)
{
    auto* item = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::Languages,
                                  parent);
    CHECKED_CONNECT(item, &SettingsItem::valueChanged, this, &GeneralPageHandler::languageChanged);
    section->addItem(item);

    const QString current = storedLanguageCode();
    // Cleared first because the section may be populated again. The current name is not cleared:
    // if the stored language has no texts, the old name remains and getText falls back when the
    // map lacks it.
    m_Languages.clear();
    const QMap<QString, QString>& table = I18N::getLanguagesMap();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // A language without program texts is not offered.
        if (!QFile::exists(QStringLiteral(":/translations/ui_") + it.key() + QStringLiteral(".qm")))
            continue;
        // Turns the table around, from code to name into name to code, since the row works with
        // names.
        m_Languages.insert(it.value(), it.key());
        if (it.key() == current)
            m_CurrentLanguage = it.value();
    }
}

void GeneralPageHandler::populateRunOnStartupSettings(SettingsSection* section, QObject* parent)
{
    m_RunOnStartupItem = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                          SettingsItemTextId::RunOnStartup, parent);
    m_RunOnStartupItem->setShowColumnContentAlways(true);
    // Reads the system state before the section receives the row, so the row is added with the
    // right position.
    initRunOnStartup();
    section->addItem(m_RunOnStartupItem);
}

void GeneralPageHandler::initRunOnStartup()
{
    if (!m_RunOnStartupItem)
        return;
    // Asks the system rather than a saved setting, as start-up may have been changed outside this
    // program.
    const bool enabled = ApplicationStartupHelper::isRunOnStartupEnabled();
    m_RunOnStartupItem->setErrorTextId(SettingsItemTextId::NoError);
    // Both branches end with the slot connected; only a differing switch has to be moved first.
    if (m_RunOnStartupItem->isOn() != enabled)
        setRunOnStartupSwitch(enabled);
    else
        connectRunOnStartupSwitch();
}

void GeneralPageHandler::connectRunOnStartupSwitch()
{
    // Unique: the switch is re-read on every activation of the page.
    UNIQUE_CONNECT(m_RunOnStartupItem.data(), &SettingsItem::onChanged, this,
                   &GeneralPageHandler::runOnStartUpChanged);
}

void GeneralPageHandler::setRunOnStartupSwitch(bool on)
{
    // Without the disconnect, setOn would come back as a user's change and write the start-up
    // state again. After a failed attempt that would start another attempt in the opposite
    // direction.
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
    // On failure the switch goes back: if turning on fails, on is true and the switch is set to
    // false. The error is set afterwards, so the row shows its old state together with the reason.
    if (!ApplicationStartupHelper::setRunOnStartup(on, &error))
        setRunOnStartupSwitch(!on);
    m_RunOnStartupItem->setErrorTextId(static_cast<SettingsItemTextId::Value>(error));
}

void GeneralPageHandler::languageChanged(const QString& language)
{
    // An unknown name leaves the current language in place.
    if (language != m_CurrentLanguage && m_Languages.contains(language))
        m_CurrentLanguage = language;
    const QString code = m_Languages.value(m_CurrentLanguage);
    // Compares with the stored code, not the name, because setText may already have updated
    // m_CurrentLanguage. Comparing names would then miss a real change.
    if (storedLanguageCode() == code)
        return;

    // Saved before the application object is needed, so the choice is kept even if the translators
    // cannot be switched now.
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::ApplicationKey::UiLanguage, code);
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().setApplicationLanguage(code);
    I18N::setInstallerLanguage(code);

    AppContext* app = AppContext::instance();
    GUARD_RETURN(app);
    // The fallback concerns only the translators; the stored code stays as chosen.
    const QString translatorCode = I18N::getLanguagesMap().contains(code) ? code : QStringLiteral("en");
    const QString folder = QStringLiteral(":/translations");
    app->setTranslator(0, QStringLiteral("ui_") + translatorCode, folder);
    app->setQtTranslator(translatorCode);
    app->setTranslator(2, QStringLiteral("ui_custom_") + translatorCode, folder);
    app->setTranslator(3, QString(), QString());
}

} // namespace Settings
} // namespace Utils
