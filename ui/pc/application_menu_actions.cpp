// The application's own menu actions and their handlers.
#include "application.h"
#include <Zelq/Configuration/ConfigKey.h>

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"
#include "Utils/external_service_verification.h"
#include "Utils/qml_help_interface.h"
#include "Utils/shortcut_handler.h"
#include "Utils/log_redaction.h"
#include "Utils/widget_help_interface.h"
#include "libqml/components/about.h"
#include "libqml/components/presence_request_dialog.h"
#include "session_scope.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMetaEnum>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {


// The dynamic property as a value of the enumeration, or `fallback`; the property is cleared
// so that the next plain trigger opens the default place again.
template <typename Enum>
int takeEnumProperty(QObject* sender, const char* name, int fallback)
{
    // The value is read before the property is cleared; setting an invalid QVariant removes a
    // dynamic property. The ok flag matters because a failed conversion yields 0, which could be a
    // real enumerator. A number without a key in the enumeration also gives the fallback: a
    // section of -1 ends as -1 either way.
    const QVariant value = sender->property(name);
    sender->setProperty(name, QVariant());
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!value.isValid() || !ok || !QMetaEnum::fromType<Enum>().valueToKey(number))
        return fallback;
    return number;
}

// Server-set addresses reach the browser only as web pages.
bool isWebAddress(const QUrl& url)
{
    // The host check refuses a bare host name: without a scheme QUrl reads it as a relative path
    // and the host stays empty. Schemes such as file or mailto fail the comparison.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// Creates the action provider and wires its actions to this class. Other methods reach the actions
// through m_MenuActionProvider and check it for null, as they may run before this one.
void Application::createMenuProviderAndActions()
{
    m_MenuActionProvider = Providers::MenuActionProvider::create(this);
    using Providers::MenuActionId;
    QAction* about = m_MenuActionProvider->getAction(MenuActionId::ActionAbout);
    QAction* preferences = m_MenuActionProvider->getAction(MenuActionId::ActionPreferences);
    QAction* help = m_MenuActionProvider->getAction(MenuActionId::ActionHelp);
    QAction* signOut = m_MenuActionProvider->getAction(MenuActionId::ActionSignOut);
    QAction* quit = m_MenuActionProvider->getAction(MenuActionId::ActionQuit);
    QAction* emergency =
        m_MenuActionProvider->getAction(MenuActionId::ActionUpdateEmergencyAddress);
    QAction* openApplication = m_MenuActionProvider->getAction(MenuActionId::ActionOpenApplication);

    // A missing action makes its connection fail: it is logged and skipped.
    CHECKED_CONNECT(about, &QAction::triggered, this, &Application::cbActionAbout);
    // Queued, so the slot runs from the event loop after the trigger has returned and the menu or
    // shortcut code that fired it is finished.
    CHECKED_CONNECT(help, &QAction::triggered, this, &Application::cbActionHelp,
                    Qt::QueuedConnection);
    CHECKED_CONNECT(signOut, &QAction::triggered, this, &Application::startingLogout,
                    Qt::QueuedConnection);
    // Quit and sign-out share one slot. Code that triggers either action, such as forceQuit, gets
    // control back before startingLogout begins.
    CHECKED_CONNECT(quit, &QAction::triggered, this, &Application::startingLogout,
                    Qt::QueuedConnection);
    // Not queued: openPreferences sets properties on this action and triggers it at once, and the
    // slot has to take them before another call can overwrite them.
    CHECKED_CONNECT(preferences, &QAction::triggered, this, &Application::cbActionPreferences);
    CHECKED_CONNECT(emergency, &QAction::triggered, this,
                    &Application::cbActionUpdateEmergencyAddress, Qt::QueuedConnection);
    CHECKED_CONNECT(openApplication, &QAction::triggered, this, &Application::applicationActivated);
}

// Pairs the current key sequences with their actions. The list is empty until the menu provider
// exists, and a QPointer in it turns null when its action is deleted, so callers must check it
// before use.
QVector<QPair<QKeySequence, QPointer<QAction>>> Application::getApplicationShortcuts() const
{
    using Providers::MenuActionId;
    using Utils::KeyboardShortcuts;
    // The table is built once, on the first call; the key sequences themselves are looked up anew
    // on each call.
    static const std::pair<int, KeyboardShortcuts::Shortcut> kShortcuts[] = {
        {MenuActionId::ActionQuit, KeyboardShortcuts::sQuit},
        {MenuActionId::ActionSignOut, KeyboardShortcuts::sSignOut},
        {MenuActionId::ActionHelp, KeyboardShortcuts::sHelp},
    };
    QVector<QPair<QKeySequence, QPointer<QAction>>> shortcuts;
    if (!m_MenuActionProvider)
        return shortcuts;
    for (const auto& entry : kShortcuts)
        shortcuts.append({KeyboardShortcuts::getShortcut(entry.second), m_MenuActionProvider->getAction(entry.first)});
    return shortcuts;
}

Zelq::Services::ShortcutDialController* Application::createShortcutDialController()
{
    auto* controller = new Zelq::Services::ShortcutDialController(this);
    // Connected before the controller is handed out, so the caller cannot start a call that goes
    // unnoticed here.
    CHECKED_CONNECT(controller, &Zelq::Services::ShortcutDialController::callToAddress, this,
                    &Application::onShortcutCallTriggered);
    return controller;
}

Utils::Settings::SettingsModel* Application::createSettingsModel()
{
    return new Utils::Settings::SettingsModel(m_ApiProviderController, this);
}

void Application::cbActionAbout()
{
    // The window is created on first use and shown again afterwards. Its signal is connected in
    // this branch so that repeated use adds no second connection. The always-on-top state is read
    // at creation.
    if (!m_About) {
        m_About = new QML::About(m_ShortcutHandler, isWindowAlwaysOnTop(), nullptr);
        CHECKED_CONNECT(m_About.data(), &QML::About::showSessionDebugWindow, this,
                        &Application::showSessionDebugWindow);
    }
    m_About->show();
    m_About->raise();
}

// Finds the help context of the window in use. QML windows are asked first through the focus
// window, then widget windows through the active one. When neither offers a help interface, or no
// window is active, nothing opens.
void Application::cbActionHelp()
{
    if (auto* qmlHelp = qobject_cast<Utils::QmlHelpInterface*>(QGuiApplication::focusWindow())) {
        Utils::HelpInterface::openHelp(qmlHelp->getHelpContext());
        return;
    }
    if (auto* widgetHelp = qobject_cast<Utils::WidgetHelpInterface*>(QApplication::activeWindow()))
        Utils::HelpInterface::openHelp(widgetHelp->getHelpContext());
}

// Chooses the settings page in three steps, a later one overriding an earlier one: the default of
// the variant, the page already active in the model, and the page requested by the triggering
// action's property. A plain click while Media is active therefore stays on Media.
void Application::cbActionPreferences()
{
    using namespace Utils::Settings;
    int page = Zelq::Setting::Settings::isOndrelVariant() ? SettingsPageType::Media
                                                           : SettingsPageType::General;
    if (m_SettingsModel) {
        if (auto* active = qobject_cast<SettingsPage*>(m_SettingsModel->getActivePage()))
            page = active->getType();
    }
    int section = -1;
    int item = -1;
    // sender() is null when the method is called directly and not through a signal; page keeps its
    // value and section and item stay at -1, meaning none requested.
    if (QObject* origin = sender()) {
        page = takeEnumProperty<SettingsPageType::Value>(origin, "SettingsPageTypeProperty", page);
        section = takeEnumProperty<SettingsSectionType::Value>(origin, "SettingsSectionTypeProperty", -1);
        item = takeEnumProperty<SettingsItemTextId::Value>(origin, "SettingsItemTextIdProperty", -1);
    }
    if (m_SettingsModel)
        m_SettingsModel->activatePage(page, section, item);
    else
        KWO_LOG(4) << "m_SettingsModel failed. continue with failed assertion";
    // The settings window is shown even without a model; only the choice of page is lost.
    showSettings();
}

// Prefers the session's verification object, which runs the update inside the client. Without one,
// the configured address is opened in the browser, provided it passes isWebAddress.
void Application::cbActionUpdateEmergencyAddress()
{
    if (Utils::ExternalServiceVerification* verification =
            m_SessionScope ? m_SessionScope->extServiceVerification() : nullptr) {
        KWO_LOG(2) << "Updating of emergency address started from actions menu";
        // Set before update(), so that a failure reported during the call already counts as
        // started by the user and does not sign them out.
        m_EmergencyAddressUpdateFromMenu = true;
        verification->update();
        return;
    }
    Zelq::Configuration::Config* config = m_CurrentSession ? m_CurrentSession->config() : nullptr;
    GUARD_RETURN(config);
    const QString address = config->value(Zelq::Configuration::KVerificationAddress).toString();
    KWO_LOG(2) << "Opening address in default browser: " << Utils::LogRedaction::link(address);
    const QUrl url(address);
    // The address comes from the configuration, and openUrl would hand other schemes, such as
    // file, to whatever program is registered for them.
    if (!isWebAddress(url)) {
        KWO_LOG(4) << "Emergency address page is not a web address; not opened";
        return;
    }
    QDesktopServices::openUrl(url);
}

// Signs the user out when a verification fails that was not started from the menu. After a menu
// update the flag is set and the failure has no consequence here. Signing out goes through the
// menu action, so it takes the same queued path as a click.
void Application::cbUpdateEmergencyAddressFailed()
{
    if (m_EmergencyAddressUpdateFromMenu)
        return;
    KWO_LOG(2) << "Updating of emergency address canceled and action not started by user, "
                  "throwing the user away";
    QAction* signOut = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionSignOut)
        : nullptr;
    GUARD_RETURN(signOut);
    signOut->trigger();
}

// Passes the current window setting on to the open presence dialog and to the providers' windows,
// leaving out whichever does not exist.
void Application::cbAlwaysOnTop()
{
    const bool onTop = isWindowAlwaysOnTop();
    if (m_PresenceRequestDialog)
        m_PresenceRequestDialog->setAlwaysOnTop(onTop);
    if (Providers::Factory* factory = getProvidersFactory())
        factory->setWindowAlwaysOnTop(onTop);
}

// Needs a session whose personal room is ready; otherwise the click is dropped, not kept for
// later. An accepted link replaces the handler of an earlier one.
void Application::cbZulkLinkClicked(QString link)
{
    Zelq::MyRoom::Controller* room = m_CurrentSession ? m_CurrentSession->myroomController() : nullptr;
    if (!room || !room->isReady()) {
        KWO_LOG(2) << "Personal room not ready: link ignored";
        return;
    }
    handleZulkUrl(link);
}
