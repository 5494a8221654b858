/*
 * Builds the rows of a settings page section by section and ties them to stored settings, logging,
 * analytics and a confirmation dialog. populateSection() picks a builder by section type; the
 * builders create items, connect their signals and add them to the section. Log actions leave
 * through the handler's own signals, which the constructor has already connected to the
 * application object. Texts are not stored in the rows here: the getters look them up from an
 * item's text id. A process-wide flag for the single-sign-on window decides whether the web cache
 * row starts enabled.
 */
#include "Utils/Settings/advanced_page_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/proxy_selection_item.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/string_helper.h"
#include "app_context.h"
#include "libqml/window/window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QGuiApplication>
#include <QPushButton>

namespace Utils {
namespace Settings {

bool AdvancedPageHandler::s_SsoWindowOpen = false;

AdvancedPageHandler::AdvancedPageHandler(QObject* parent) : PageContentProvider(parent)
{
    AppContext* app = AppContext::instance();
    if (!app)
        return;
    // The application object is the context: its going ends the connections.
    QObject* application = QCoreApplication::instance();
    CHECKED_CONNECT(this, &AdvancedPageHandler::enableBasicLogging, application,
                    [app](bool enable) { app->enableBasicLogging(enable); });
    CHECKED_CONNECT(this, &AdvancedPageHandler::enableAdvancedLogging, application,
                    [app](bool enable) { app->enableAdvancedLogging(enable); });
    CHECKED_CONNECT(this, &AdvancedPageHandler::clearAllLogs, application, [app] { app->deleteLogFiles(); });
    CHECKED_CONNECT(this, &AdvancedPageHandler::openLogsFolder, application, [app] { app->openLogFolder(); });
    // Unlike the connections above, this one runs inwards: the application reports the window's
    // status to this page.
    app->onSsoLoginWindowStatusChanged(this, [this](bool closed) { onSsoLoginWindowStatusChanged(closed); });
}

void AdvancedPageHandler::populateSection(SettingsSection* section, const SettingsConfig& config,
                                          QObject* parent)
{
    // Stored before the section is filled, because addAnalyticsSwitch() reads m_Session while
    // building its row.
    m_Session = config.getSession();
    GUARD_RETURN(section);
    switch (section->getType()) {
    case SettingsSectionType::Troubleshoot:
        populateTroubleshootSettings(section, config, parent);
        break;
    case SettingsSectionType::Proxy: populateProxySettings(section, parent); break;
    case SettingsSectionType::Web: populateWebSettings(section, parent); break;
    case SettingsSectionType::Credentials:
        populateCredentialsSettings(section, config, parent);
        break;
    // An unhandled section type is logged and gets no rows.
    default: KWO_LOG(4) << "false failed. Returning from failed assertion"; break;
    }
}

// Returns a switch already tied to its stored setting. The caller still has to add it to a section
// and connect any further effect of toggling it.
SettingsItem* AdvancedPageHandler::makeLoggingSwitch(SettingsItemTextId::Value textId, int key,
                                                     bool defaultOn, QObject* parent)
{
    const Zelq::Setting::SettingKey settingKey(1, key);
    const bool on = Zelq::Setting::Settings(1).value(settingKey, defaultOn, false).toBool();
    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this, textId, parent);
    // The stored state is applied before the signals are connected, so filling in the row does not
    // count as a change by the user.
    item->setOn(on);
    // The row follows the setting wherever it is changed, and writes it when toggled.
    auto* value = new Zelq::Utils::SettingsValueBool(settingKey, on, nullptr, item);
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    // Together with the connection above this forms a circle, which comes to rest only where one
    // side emits nothing for an unchanged value.
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    return item;
}

void AdvancedPageHandler::populateTroubleshootSettings(SettingsSection* section,
                                                       const SettingsConfig& config, QObject* parent)
{
    SettingsItem* basic = makeLoggingSwitch(SettingsItemTextId::EnableBasicLogging,
                                            Zelq::Setting::ApplicationKey::BasicLogging, true,
                                            parent);
    // Connected after makeLoggingSwitch() made its own links, and Qt calls directly connected
    // slots in connection order, so the setting value is updated before the application is told.
    CHECKED_CONNECT(basic, &SettingsItem::onChanged, this, &AdvancedPageHandler::enableBasicLogging);
    section->addItem(basic);

    SettingsItem* advanced = makeLoggingSwitch(SettingsItemTextId::EnableAdvancedLogging,
                                               Zelq::Setting::ApplicationKey::AdvancedLogging,
                                               false, parent);
    // The connections below report later changes only, so the starting state has to be set here.
    advanced->setEnabled(basic->isOn());
    CHECKED_CONNECT(advanced, &SettingsItem::onChanged, this,
                    &AdvancedPageHandler::enableAdvancedLogging);
    CHECKED_CONNECT(basic, &SettingsItem::onChanged, advanced, &SettingsItem::setEnabled);
    // Detailed logging needs basic logging.
    CHECKED_CONNECT(basic, &SettingsItem::onChanged, advanced, [advanced](bool on) {
        // With both switches on, turning basic off disables the advanced row and turns it off.
        // Turning basic on again only enables the row, so detailed logging has to be chosen anew.
        if (!on)
            advanced->setOn(false);
    });
    section->addItem(advanced);

    addAnalyticsSwitch(section, config, parent);

    auto* openFolder = new SettingsItem(SettingsItemType::ButtonSecondary, this,
                                        SettingsItemTextId::OpenFolder, parent);
    // The click is forwarded to the page's own signal, which the constructor has connected to the
    // application; the row knows nothing of log folders.
    CHECKED_CONNECT(openFolder, &SettingsItem::clicked, this, &AdvancedPageHandler::openLogsFolder);
    section->addItem(openFolder);

    auto* clearLogs = new SettingsItem(SettingsItemType::ButtonSecondary, this,
                                       SettingsItemTextId::ClearAllLogs, parent);
    // Goes through a question first, whereas opening the folder acts at once.
    CHECKED_CONNECT(clearLogs, &SettingsItem::clicked, this,
                    &AdvancedPageHandler::clearAllLogsConfirmation);
    section->addItem(clearLogs);
}

// Adds the analytics row and brings the shared analytics helper into line with the stored choice.
// The row's state then fans out from its setting value, so a change made elsewhere reaches the
// switch, the session and the helper alike.
void AdvancedPageHandler::addAnalyticsSwitch(SettingsSection* section, const SettingsConfig& config,
                                             QObject* parent)
{
    using namespace Zelq::Configuration;
    using Zelq::Setting::SettingKey;
    const Config* values = config.getConfig();
    // The row is left out only when both flags are off; either one is enough to show it. The
    // helper is not touched in that case.
    if (!configFlag(values, KAnalyticsOffered) && !configFlag(values, KAnalyticsService))
        return;
    const Zelq::Setting::Settings settings(1);
    const SettingKey portalKey(Zelq::Setting::ApplicationKey::WebPortalEnabled);
    const SettingKey analyticsKey(Zelq::Setting::ApplicationKey::AnalyticsOn);
    // The configured portal login flag serves as the default for the portal setting, so it counts
    // where no choice has been stored.
    const bool portalOn = settings.value(portalKey, configFlag(values, KWebPortalLogin), false).toBool();
    const bool on = settings.value(analyticsKey, true, false).toBool();

    auto* item = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                  SettingsItemTextId::SendAnalytics, parent);
    item->setOn(on);
    Zelq::Utils::GoogleAnalyticsHelper& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();
    // Must come before getEnabled() is read on the next line, or the row would be judged by the
    // helper's previous state.
    analytics.setEnabled(configFlag(values, KAnalyticsService));
    // Being shown and being changeable differ: with KAnalyticsOffered set, the service flag off
    // and the portal off, the row appears but cannot be toggled. With the portal on it can.
    item->setEnabled(portalOn || analytics.getEnabled());
    // Passes on the starting choice; later ones arrive through the lambda connected below.
    analytics.setOn(on);

    auto* value = new Zelq::Utils::SettingsValueBool(analyticsKey, on, nullptr, item);
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    CHECKED_CONNECT(item, &SettingsItem::onChanged, value, &Zelq::Utils::SettingsValueBool::setValue);
    // The portal reports usage too: it loads again to take the new choice.
    if (m_Session)
        CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, m_Session.data(),
                        &Zelq::Sessions::SessionManagerBase::reloadVesto);
    // The row is the context object, so the link to the shared helper ends when the row is
    // destroyed.
    CHECKED_CONNECT(value, &Zelq::Utils::SettingsValueBool::valueChanged, item,
                    [](bool enabled) { Zelq::Utils::GoogleAnalyticsHelper::getInstance().setOn(enabled); });
    // From now on the portal switch alone decides whether the row can be changed.
    auto* portal = new Zelq::Utils::SettingsValueBool(portalKey, portalOn, nullptr, item);
    // A one-way link: the row listens to the portal setting and writes nothing back to it.
    CHECKED_CONNECT(portal, &Zelq::Utils::SettingsValueBool::valueChanged, item,
                    &SettingsItem::setEnabled);
    section->addItem(item);
}

void AdvancedPageHandler::populateProxySettings(SettingsSection* section, QObject* parent)
{
    section->addItem(new ProxySelectionItem(this, SettingsItemTextId::ProxyRestartText, parent));
}

void AdvancedPageHandler::populateWebSettings(SettingsSection* section, QObject* parent)
{
    // The member is a QPointer, so it turns null when the row is destroyed; filling the section
    // again points it to the new row.
    m_ClearWebCacheItem = new SettingsItem(SettingsItemType::Button, this,
                                           SettingsItemTextId::ClearWebCache, parent);
    m_ClearWebCacheItem->setEnabled(!s_SsoWindowOpen);
    CHECKED_CONNECT(m_ClearWebCacheItem.data(), &SettingsItem::clicked, this,
                    &AdvancedPageHandler::clearWebCacheConfirmation);
    section->addItem(m_ClearWebCacheItem);
}

// Gives false when no window of the application has focus and also when the focused one is not a
// QML::Window, as qobject_cast yields null in both cases.
bool AdvancedPageHandler::focusWindowAlwaysOnTop()
{
    auto* window = qobject_cast<QML::Window*>(QGuiApplication::focusWindow());
    return window && window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Only asks the question. The answer arrives later through messageAccepted, which emits
// clearAllLogs(), and the constructor's connection then has the application delete the files.
void AdvancedPageHandler::clearAllLogsConfirmation()
{
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"), tr("Delete all log files for this application?"),
        focusWindowAlwaysOnTop(), QDialogButtonBox::NoButton, false, true);
    GUARD_RETURN(box);
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, true);
    box->addButton(tr("Delete Logs"), QDialogButtonBox::YesRole, false);
    // With the page as context, an answer given after the page has been destroyed emits nothing.
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                    [this](bool) { emit clearAllLogs(); });
}

// Each call runs tr() again, so asking once more after a language change gives the text in the new
// language. A new row type needs its text id added here.
QString AdvancedPageHandler::getDescriptionText(const SettingsItem* item,
                                                bool afterLanguageChange) const
{
    switch (item->getTextId()) {
    // A row without a text is legitimate and returns before the assertion below, which is kept for
    // ids this page does not know.
    case SettingsItemTextId::None: return QString();
    case SettingsItemTextId::EnableBasicLogging: return tr("Basic Logging");
    case SettingsItemTextId::EnableAdvancedLogging: return tr("Detailed Logging");
    case SettingsItemTextId::OpenFolder: return tr("Show Logs");
    case SettingsItemTextId::ClearAllLogs: return tr("Clear All Logs");
    case SettingsItemTextId::SendAnalytics: return tr("Send Analytics");
    case SettingsItemTextId::ProxyRestartText:
        return tr("Restart this application for changes to take effect.");
    case SettingsItemTextId::ClearWebCache: return tr("Clear Web Cache");
    case SettingsItemTextId::DMUrl: return tr("Configuration URL");
    case SettingsItemTextId::CallBridge: return tr("Call bridge");
    case SettingsItemTextId::MyRoomDialInNumber: return tr("Phonenumber");
    case SettingsItemTextId::MyRoomHostPin: return tr("Moderator PIN");
    case SettingsItemTextId::MyRoomPin1: return tr("PIN 1");
    case SettingsItemTextId::MyRoomPin2: return tr("PIN 2");
    // The argument picks the credential kind by number: 0 for SIP, 1 for XMPP, 2 for Qorx and 3
    // for LDAP, so these must stay in step with StringHelper.
    case SettingsItemTextId::SIPCredentials: return StringHelper::credentialTypeName(0);
    case SettingsItemTextId::XMPPCredentials: return StringHelper::credentialTypeName(1);
    case SettingsItemTextId::QorxCredentials: return StringHelper::credentialTypeName(2);
    case SettingsItemTextId::LDAPCredentials: return StringHelper::credentialTypeName(3);
    case SettingsItemTextId::LDAPRememberPassword: return tr("Remember password");
    case SettingsItemTextId::PluvoUserName: return tr("Pluvo Username");
    default: break;
    }
    // Reached by ids without a case above; the id is reported and the row gets an empty
    // description.
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

// No row of this page has an error text, a value text or choices.
QString AdvancedPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

QString AdvancedPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    // Reading here and writing in setText() go through a pair of credentials helpers, so a row
    // that can be edited has to be known to both.
    return credentialsText(item, afterLanguageChange);
}

bool AdvancedPageHandler::setText(const SettingsItem* item, const QString& text)
{
    // The helper's verdict is returned unchanged to the caller.
    return setCredentialsText(item, text);
}

QStringList AdvancedPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return {};
}

} // namespace Settings
} // namespace Utils
