/*
 * Hosts the sign-in page and ties it to the login handler, the settings pages and the menu bar.
 * The constructor publishes the context objects and connects the handler's signals; activate()
 * then loads the page and asks the handler for its login data, and loginDataUpdated brings the
 * window up. planPlacement decides the position from plain values, while restoreWindowPosition
 * gathers the settings and screens and applies the result. Settings-only mode reuses the window
 * for preferences and turns closing it into quitting the application.
 */
#include "libqml/components/login_window.h"

#include <memory>

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/connect_check.h"
#include "Utils/forgot_password_url.h"
#include "Utils/login_ui_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/window_manager.h"
#include "app_context.h"
#include "libqml/utils/style.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

namespace QML {

namespace {
constexpr int kLoginWidth = 280;
constexpr int kLoginMinHeight = 618;
constexpr int kLoginMaxHeight = 688;
// What a window without a screen may use.
constexpr int kNoScreenHeight = 16777215;

// Initializing counts as signed out, so settings can be opened and the General page is added
// before the handler settles on a state.
bool isSignedOutState(Zelq::LoginHandler::LoginState state)
{
    return state == Zelq::LoginHandler::Initializing || state == Zelq::LoginHandler::SignedOut;
}

// Null without an application context, an action provider or the action itself, so callers must
// test the result.
QAction* applicationAction(int id)
{
    AppContext* app = AppContext::instance();
    if (!app || !app->getMenuActionProvider())
        return nullptr;
    return app->getMenuActionProvider()->getAction(id);
}
} // namespace

LoginWindow::LoginWindow(Zelq::LoginHandler* handler, Utils::Settings::SettingsModel* settingsModel,
                         Utils::LoginUiHelper* loginUiHelper, QWindow* parent)
    : Window(false, false, false, parent)
    , m_SettingsModel(settingsModel)
    , m_LoginHandler(handler)
    , m_LoginUiHelper(loginUiHelper)
{
    setTitle(QCoreApplication::applicationName());

    AppContext* app = AppContext::instance();
    if (app)
        app->onAboutToClose(this, [this] { storePosition(); });
    m_MenuBarHandler = new Utils::MenuBarHandler(
        Utils::MenuBarLayout(Utils::MenuBar::WindowContext::ELoginWindow),
        app ? app->getMenuActionProvider() : nullptr, setTextFieldActionsHandler(nullptr), this);
    m_MenuBarHandler->createActions();

    // Both names are set before activate() loads the page, so that its bindings can resolve them
    // from the start.
    setContextProperty(QStringLiteral("menuBarHandler"), m_MenuBarHandler);
    setContextProperty(QStringLiteral("loginHandler"), m_LoginHandler);

    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::loginStateChanged, this,
                    &LoginWindow::onLoginStateChanged);
    // Two slots hang on showLoginUI. Qt calls them in the order they were connected, so the raise
    // comes first and showAndActivate second.
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::showLoginUI, this,
                    [this]() { Utils::WindowManager::forceRaiseAllWindowsInFront(this); });
    CHECKED_CONNECT(this, &QWindow::activeChanged, this, &LoginWindow::onActiveChanged);
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::showLoginUI, this,
                    &Window::showAndActivate);
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::loginDataUpdated, this,
                    &LoginWindow::showAndInitLoginDialog);
    CHECKED_CONNECT(m_LoginHandler, &Zelq::LoginHandler::signin, this, &LoginWindow::onSignin);

    // Start-up is measured to this line (bench/startup.sh).
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = connect(this, &QQuickWindow::frameSwapped, this, [firstFrame]() {
        // The handler needs its own connection, which exists only after connect() returns, hence
        // the shared pointer. Dropping it on the first frame keeps later frames from logging
        // again.
        QObject::disconnect(*firstFrame);
        KWO_LOG(2) << "First frame of the sign-in window";
    });
}

void LoginWindow::storePosition()
{
    // The last argument is this window's kind, 1; the agreement window passes 0 in the same place.
    Utils::WindowManager::saveWindowPosition(Zelq::Setting::SignInWindowX,
                                             Zelq::Setting::SignInWindowY,
                                             Utils::WindowManager::getPositionInsideScreen(this), 1);
}

bool LoginWindow::activate()
{
    KWO_LOG(2) << "Loading QML";
    const bool loaded = loadQML(QStringLiteral("qrc:/windows/LoginWindow/LoginWindow.qml"), true);
    // Login data is requested only after the page has loaded, so a loginDataUpdated that follows
    // shows a window with content.
    if (loaded)
        m_LoginHandler->updateLoginData();
    return loaded;
}

QPoint LoginWindow::otherWindowPosition(int lastWindowKind, const QPoint& agreementPosition,
                                        const QPoint& mainPosition)
{
    // Kind 1, this window's own, and unknown kinds give the null point, which planPlacement reads
    // as no other window to follow.
    switch (lastWindowKind) {
    case 0:
        return agreementPosition;
    case 2:
        return mainPosition;
    default:
        return QPoint();
    }
}

// Keeps the saved position unless the window shown last was on another screen; then it picks that
// screen and asks for centring. With screens at x 0 to 1919 and 1920 to 3839, a saved (300, 200)
// and an agreement window at (2000, 100) of kind 0 give screen 1 and a null position. With the
// agreement window at (900, 100) the result is (300, 200) and screen -1.
LoginWindow::Placement LoginWindow::planPlacement(const QPoint& saved, int lastWindowKind,
                                                  const QPoint& agreementPosition,
                                                  const QPoint& mainPosition,
                                                  const QVector<QRect>& screens)
{
    auto screenOf = [&screens](const QPoint& point) {
        // The first screen that contains the point wins; -1 means no screen does, as after a
        // monitor is unplugged.
        for (int i = 0; i < screens.size(); ++i) {
            if (screens.at(i).contains(point))
                return i;
        }
        return -1;
    };
    Placement placement;
    placement.position = saved;
    const QPoint other = otherWindowPosition(lastWindowKind, agreementPosition, mainPosition);
    if (!other.isNull()) {
        const int otherScreen = screenOf(other);
        const int savedScreen = screenOf(saved);
        // Both points must lie on a known screen. If either does not, the saved position is passed
        // on unchanged.
        if (otherScreen >= 0 && savedScreen >= 0 && otherScreen != savedScreen) {
            placement.screen = otherScreen;
            placement.position = QPoint();
        }
    }
    return placement;
}

int LoginWindow::heightLimit(int availableHeight, int titleBarHeight, int preferred)
{
    // With 600 available, a title bar of 30 and 688 preferred the limit is 570; with 900 available
    // it is 688.
    return qMin(availableHeight - titleBarHeight, preferred);
}

void LoginWindow::restoreWindowPosition()
{
    Zelq::Setting::Settings settings(1);
    const QPoint saved(settings.value(Zelq::Setting::SignInWindowX, 0, false).toInt(),
                       settings.value(Zelq::Setting::SignInWindowY, 0, false).toInt());
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<QRect> geometries;
    // The rectangles keep the order of the screen list, because placement.screen is used below as
    // an index into that list.
    for (QScreen* screen : screens)
        geometries.append(screen->geometry());
    const Placement placement = planPlacement(
        saved, settings.value(Zelq::Setting::LastWindowKind, 1, false).toInt(),
        QPoint(settings.value(Zelq::Setting::AgreementWindowX, 0, false).toInt(),
               settings.value(Zelq::Setting::AgreementWindowY, 0, false).toInt()),
        QPoint(settings.value(Zelq::Setting::MainWindowX, 0, false).toInt(),
               settings.value(Zelq::Setting::MainWindowY, 0, false).toInt()),
        geometries);
    // The screen is switched before positioning, so that centring works with the new screen.
    if (placement.screen >= 0)
        setScreen(screens.at(placement.screen));
    // Missing coordinates default to 0 and QPoint(0, 0) is null, so a first start ends in the
    // centred branch.
    if (!placement.position.isNull()) {
        QRect geometry(placement.position, size());
        Utils::WindowManager::restoreWindowGeometry(this, geometry);
    } else {
        positionWindowToCenter();
    }
}

void LoginWindow::setPreferencesAction(QAction* action)
{
    m_PreferencesAction = action;
    emit showPreferencesLinkChanged();
}

void LoginWindow::setSettingsOnlyMode()
{
    if (m_SettingsOnlyMode)
        return;
    // The flag goes up before the preferences action is triggered, so a showSettings() call made
    // by that action passes its state check. It is never reset here, and a second call returns
    // early.
    m_SettingsOnlyMode = true;
    if (m_SettingsModel) {
        AppContext* app = AppContext::instance();
        const Utils::Settings::SettingsConfig config(app ? app->getCurrentSession().data() : nullptr);
        m_SettingsModel->addPage(config, Utils::Settings::SettingsPageType::IncomingCalls);
        m_SettingsModel->addPage(config, Utils::Settings::SettingsPageType::Voicemail);
    }
    triggerPreferencesAction();
    emit settingsOnlyModeChanged();
}

Zelq::LoginHandler* LoginWindow::getLoginHandler() const { return m_LoginHandler; }

// The link shows only if a help address is set.
bool LoginWindow::getShowHelpLink() const { return !Zelq::Setting::Settings::KHelpFileUrl.isEmpty(); }

bool LoginWindow::getShowPreferencesLink() const { return !m_PreferencesAction.isNull(); }

bool LoginWindow::getShowPwHelpLink() const
{
    const QString url = Zelq::Setting::Settings::KForgotPasswordUrl.trimmed();
    KWO_LOG(0) << "Pwd help link: " << url;
    return !url.isEmpty();
}

bool LoginWindow::isSettingsVisible() const { return m_SettingsVisible; }

bool LoginWindow::isSettingsOnlyMode() const { return m_SettingsOnlyMode; }

QObject* LoginWindow::getSettingsModel() const { return m_SettingsModel; }

bool LoginWindow::handleClose()
{
    // In settings-only mode there is no sign-in page to go back to, so closing triggers the quit
    // action and refuses the close itself. If no quit action is found, the window closes normally
    // and windowClosed is emitted.
    if (m_SettingsOnlyMode) {
        hideSettings();
        if (QAction* quit = applicationAction(Providers::MenuActionId::ActionQuit)) {
            quit->trigger();
            return false;
        }
    }
    emit windowClosed();
    return true;
}

int LoginWindow::screenHeightLimit(int preferred) const
{
    const int available = screen() ? screen()->availableGeometry().height() : kNoScreenHeight;
    return heightLimit(available, Utils::WindowManager::getTitleBarHeight(), preferred);
}

// Minimum and maximum share one width, so only the height can vary. With 700 available and a title
// bar of 30 it ranges from 618 to 670; with 600 available both ends become 570 and the size is
// fixed.
QSize LoginWindow::computeMinimumSize() const { return QSize(kLoginWidth, screenHeightLimit(kLoginMinHeight)); }

QSize LoginWindow::computeMaximumSize() const { return QSize(kLoginWidth, screenHeightLimit(kLoginMaxHeight)); }

QString LoginWindow::getHelpContext() const
{
    const Utils::Settings::SettingsPage* page =
        m_SettingsModel ? m_SettingsModel->getActiveSettingsPage() : nullptr;
    // The active page's context is used only while settings are visible and the page names one;
    // otherwise the window's own context applies.
    if (m_SettingsVisible && page && !page->getHelpContext().isEmpty())
        return page->getHelpContext();
    return QStringLiteral("loginWindow");
}

QString LoginWindow::getTranslatedNameFor(int loginMode)
{
    // Modes 8 and 10 share one label; a number without a case is logged and gives a null string.
    switch (loginMode) {
    case 0:
        return tr("Corporate ID");
    case 1:
        return tr("Custom IdP 1");
    case 2:
        return tr("Custom IdP 2");
    case 3:
        return tr("Custom IdP 3");
    case 4:
        return tr("Custom IdP 4");
    case 5:
        return tr("Okta");
    case 6:
        return tr("Google");
    case 7:
        return tr("Microsoft");
    case 8:
    case 10:
        return tr("Other");
    default:
        KWO_LOG(4) << "false";
        return QString();
    }
}

void LoginWindow::triggerPreferencesAction()
{
    if (m_PreferencesAction)
        m_PreferencesAction->trigger();
}

QString LoginWindow::getTranslatedStringForIntendedPurpose(const QVariant& intendedCode)
{
    if (m_LoginUiHelper)
        return m_LoginUiHelper->getIntendedPurposeString(intendedCode);
    // Without the helper the raw code is shown as text.
    return intendedCode.toString();
}

void LoginWindow::resizeLoginWindow(bool pivLoginSize)
{
    resize(kLoginWidth, pivLoginSize ? 688 : 598);
}

void LoginWindow::showPwHelp()
{
    const QUrl url = Utils::getForgotPasswordUrl();
    KWO_LOG(2) << "Opening pw help link: " << url;
    QDesktopServices::openUrl(url);
}

void LoginWindow::showAndInitLoginDialog(bool showingOnSessionClosed)
{
    showNormal();
    // After a closed session the window is shown but does not take the focus.
    if (!showingOnSessionClosed)
        doShowAndActivate(true, false);
}

void LoginWindow::cbActionSignout()
{
    // The state is set before the window is shown, so the page appears already signing out. Dark
    // mode is switched off in the style alone; no setting is written.
    m_LoginHandler->setLoginState(Zelq::LoginHandler::SigningOut);
    if (auto* style = qobject_cast<QML::Style*>(getZulkStyle()))
        style->setDarkMode(false);
    showAndActivate();
}

void LoginWindow::preferencesChanged()
{
    // Automatic sign-in needs a stored password, so the setting is taken over only when one is
    // present and is to be remembered.
    if (m_LoginHandler->getPassword().isEmpty()
        || !m_LoginHandler->property("rememberPassword").toBool())
        return;
    Zelq::Setting::Settings settings(1);
    m_LoginHandler->setAutoLogin(settings.value(Zelq::Setting::AutoSignIn, false, false).toBool());
}

void LoginWindow::showSettings()
{
    // Settings are refused once a sign-in is under way or done, except in settings-only mode,
    // which ignores the login state.
    if (!isSignedOutState(m_LoginHandler->getLoginState()) && !m_SettingsOnlyMode) {
        KWO_LOG(4) << "trying to open settings when not logged out";
        return;
    }
    KWO_LOG(2) << "show settings in login window";
    m_SettingsVisible = true;
    emit settingsVisibleChanged(true);
}

void LoginWindow::hideSettings()
{
    KWO_LOG(2) << "hide settings in login window";
    m_SettingsVisible = false;
    emit settingsVisibleChanged(false);
}

void LoginWindow::onEditAccessCodeTriggered()
{
    // The style drops its temporary branding before the page is told to edit the access code.
    if (auto* style = qobject_cast<QML::Style*>(getZulkStyle()))
        style->resetOnTheFlyBranding();
    emit editAccessCode();
}

void LoginWindow::onLoginStateChanged(Zelq::LoginHandler::LoginState state)
{
    // The page is configured from the login handler rather than from a session, as
    // setSettingsOnlyMode does for its pages.
    if (isSignedOutState(state) && m_SettingsModel)
        m_SettingsModel->addPage(Utils::Settings::SettingsConfig(m_LoginHandler),
                                 Utils::Settings::SettingsPageType::General);
}

void LoginWindow::onSignin()
{
    Zelq::Setting::Settings settings(1);
    settings.setValue(Zelq::Setting::RememberPassword,
                      m_LoginHandler->property("rememberPassword").toBool());
}

bool LoginWindow::onDesktopVisibleChanged(bool desktopVisible)
{
    const bool shown = Window::onDesktopVisibleChanged(desktopVisible);
    // Dialogs are raised only after the base class reports the window as shown, so that they end
    // up above it.
    if (shown)
        emit raiseDialogs();
    return shown;
}

} // namespace QML
