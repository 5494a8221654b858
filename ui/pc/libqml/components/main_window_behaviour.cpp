/*
 * Holds the main window's behaviour while it runs: its reactions to Qt events, what closing does,
 * its size limits and some lookups about screens, images and help. event() adds side effects and
 * then passes the event on to the base class. The size methods build on one another, from banner
 * height to minimum height and from screen area to maximum size, and activate() uses the results
 * to bound the saved geometry. Closing only hides or minimises the window; cbSessionClosed() is
 * what schedules its destruction.
 */
#include "libqml/components/main_window_p.h"

#include "Models/left_pane_buttons_model.h"
#include "Providers/branded_image_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/utils/style.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>

namespace QML {

namespace {
constexpr int kUnbounded = 16777215; // QWIDGETSIZE_MAX
// Used without a configuration, with no banner enabled, and in place of configured heights below
// 57.
constexpr int kDefaultBannerHeight = 56;
} // namespace

// No case consumes the event: each one breaks out of the switch, so the base class still handles
// it.
bool MainWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::LanguageChange:
        // The group holds its name as plain text, which does not follow a language change by
        // itself and has to be set again.
        if (d->m_DirectoryGroup)
            d->m_DirectoryGroup->setName(getDirectoryName());
        if (d->m_CallSettingsToolbarHelper)
            d->m_CallSettingsToolbarHelper->updateMenuTexts();
        break;
    case QEvent::Wheel:
        hideContactMouseOver();
        break;
    case QEvent::ActivationChange:
        // This event arrives on gaining and on losing activation; only the loss hides the hover
        // window.
        if (!isActive())
            hideContactMouseOver();
        break;
    case QEvent::FocusIn:
        setMainWindowFocused(true);
        break;
    case QEvent::FocusOut:
        setMainWindowFocused(false);
        break;
    case QEvent::WindowStateChange:
        // The event is also sent when the window is minimised or restored, so the new state is
        // tested.
        if (windowState() & Qt::WindowMaximized) {
            KWO_LOG(1) << "Main window maximised";
            disableAutoMinimize();
        }
        break;
    default:
        break;
    }
    return Window::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    // A resize can come before the root object exists; invokeRoot() then logs it and the base
    // class still handles the resize.
    invokeRoot("windowResized");
    Window::resizeEvent(e);
}

bool MainWindow::setAlwaysOnTop(bool onTop)
{
    const bool done = Window::setAlwaysOnTop(onTop);
    // The setting and the menu tick change only after the base class reports success, so neither
    // shows a state the window did not take.
    if (done) {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::AlwaysOnTop), onTop);
        if (d->m_MenuHandler)
            d->m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, onTop);
    }
    return done;
}

void MainWindow::setAlwaysOnTop() { setAlwaysOnTop(true); }

// Each branch keeps the window alive and returns false. The taskbar pin is tested first, so a
// pinned program is minimised even where a tray is available.
bool MainWindow::handleClose()
{
    if (isPinnedToTaskbar())
        showMinimized();
    else if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        // Without a tray nothing could bring a hidden window back.
        showMinimized();
    return false;
}

QSize MainWindow::computeMinimumSize() const { return minimumSize(); }

// Returns the available extent unscaled. With 1080 available at a ratio of 1.5 the result is 1080;
// dividing by the ratio would wrongly limit the window to 720.
int MainWindow::maximumExtent(int available, qreal devicePixelRatio, bool unbounded)
{
    Q_UNUSED(devicePixelRatio) // the available size is already in logical pixels
    return unbounded ? kUnbounded : available;
}

QSize MainWindow::computeMaximumSize() const
{
    QScreen* s = screen();
    // Without a screen, or in full screen, the limit is lifted, but the width only follows if the
    // window counts as wide below.
    const bool unbounded = !s || isFullscreen();
    const QRect available = s ? s->availableGeometry() : QRect();
    const qreal ratio = s ? s->devicePixelRatio() : 1.0;
    const QAbstractItemModel* tabs = getTabbedCommunicationsModel();
    // Only single-click mode or at least one open tab allows the full width. On a 1920 x 1040 area
    // one tab gives 1920 x 1040; otherwise the width stops at kMaxWidthExcludingTabs and the
    // height stays 1040.
    const bool wide = isSingleClickMode() || (tabs && tabs->rowCount() > 0);
    const int width = wide ? maximumExtent(available.width(), ratio, unbounded) : kMaxWidthExcludingTabs;
    return QSize(width, maximumExtent(available.height(), ratio, unbounded));
}

void MainWindow::setMainWindowFocused(bool focused)
{
    // Repeated focus events with the same value stop here, so the signal marks real changes only.
    if (focused == d->m_MainWindowFocused)
        return;
    d->m_MainWindowFocused = focused;
    emit mainWindowFocusedChanged(focused);
}

void MainWindow::updateDarkMode()
{
    Style* style = Style::instance();
    if (!style) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( style ) failed";
        return;
    }
    // A missing setting counts as light mode. The style is updated before the signal so that
    // handlers reading it see the new mode.
    style->setDarkMode(d->m_DarkMode && d->m_DarkMode->value());
    emit darkModeChanged();
}

// Deletion waits for the event loop, so whoever is calling can finish before the destructor runs.
void MainWindow::cbSessionClosed() { deleteLater(); }

QSize MainWindow::getScreenSize() const
{
    QScreen* s = screen();
    return s ? s->availableSize() : QSize(kUnbounded, kUnbounded);
}

// Gives 80 percent of the available size, rounded: 1920 x 1040 becomes 1536 x 832. Without a
// screen the unbounded size is returned unscaled.
QSize MainWindow::getUsableScreenSize() const
{
    QScreen* s = screen();
    if (!s)
        return QSize(kUnbounded, kUnbounded);
    const QSize available = s->availableSize();
    return QSize(qRound(available.width() * 0.8), qRound(available.height() * 0.8));
}

// The screen's address serves as an identifier to compare, and is 0 without a screen. It must not
// be kept beyond the screen's lifetime.
qint64 MainWindow::getCurrentScreen() const { return qint64(reinterpret_cast<quintptr>(screen())); }

int MainWindow::getBannerHeight() const
{
    Zelq::Configuration::Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    if (!config)
        return kDefaultBannerHeight;
    int height = kDefaultBannerHeight;
    // The portal banner takes precedence when both kinds are enabled.
    if (config->value(Zelq::Configuration::KPortalBanner).toBool())
        height = config->value(Zelq::Configuration::KPortalBannerHeight).toInt();
    else if (config->value(Zelq::Configuration::KPlainBanner).toBool())
        height = config->value(Zelq::Configuration::KPlainBannerHeight).toInt();
    // A missing or non-numeric height converts to 0 and so ends as 56. A configured 40 also gives
    // 56, while 57 and above are kept.
    return height < 57 ? kDefaultBannerHeight : height;
}

int MainWindow::getMinimumHeight() const
{
    Zelq::Configuration::Config* config = d->m_Client ? d->m_Client->getConfig() : nullptr;
    // With the default banner this is 56 + 532 = 588, before the optional selector and the menu
    // are added.
    int height = getBannerHeight() + 532;
    if (configFlag(config, Zelq::Configuration::KExecutiveAssistant))
        height += kExecutiveSelectorHeight;
    return height + Utils::WindowManager::getMenuHeight();
}

int MainWindow::getImageWidth(const QString& imagePath) const
{
    Providers::BrandedImageProvider* branded = Providers::BrandedImageProvider::instance();
    Style* style = Style::instance();
    if (!branded || !style) {
        KWO_LOG(4) << Q_FUNC_INFO << " condition: ( brandedImageProvider && style ) failed";
        return 0;
    }
    QString path = imagePath;
    const QString prefix = branded->pathPrefix();
    if (path.startsWith(prefix))
        path.remove(prefix);
    // Branded images are looked up without the prefix, but any other image is read from the path
    // exactly as passed in.
    const QString file = style->isBrandedImage(path)
                             ? QStringLiteral(":/png_input_images/") + style->getOriginalImagePath(path)
                             : imagePath;
    QImageReader reader(file);
    // The reader is asked for the size alone, without decoding the image. A file that is missing
    // or does not reveal its size gives an invalid size, and so 0.
    const QSize size = reader.size();
    return size.isValid() ? size.width() : 0;
}

QString MainWindow::getHelpContext() const
{
    QString context = d->m_LeftpaneButtonsModel ? d->m_LeftpaneButtonsModel->getHelpContext() : QString();
    if (d->m_LeftpaneButtonsModel && d->m_LeftpaneButtonsModel->activeView() == Models::LeftPaneButtonsModel::Settings &&
        d->m_SettingsModel) {
        // An open settings page overrides the general context only if it has one of its own, so an
        // empty page context never erases the result.
        if (Utils::Settings::SettingsPage* page = d->m_SettingsModel->getActiveSettingsPage()) {
            const QString pageContext = page->getHelpContext();
            if (!pageContext.isEmpty())
                context = pageContext;
        }
    }
    return context;
}

// A program pinned to the taskbar keeps a shortcut there that names its path; no such
// folder exists outside Windows, so this is false there.
bool MainWindow::isPinnedToTaskbar() const
{
    // value(0) yields an empty string if there are no arguments, and isPinnedIn() answers that
    // with false.
    return isPinnedIn(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                          QStringLiteral("/AppData/Roaming/Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar"),
                      QCoreApplication::arguments().value(0));
}

bool MainWindow::isPinnedIn(const QString& taskbarFolder, const QString& programPath)
{
    // The empty check has to come first: at(0) below needs a character, and an empty needle would
    // match any file.
    if (!QDir(taskbarFolder).exists() || programPath.isEmpty())
        return false;
    QString program = programPath;
    // The search is case-sensitive, so a lower-case drive letter is raised: "c:\app\x.exe" is
    // looked for as "C:\app\x.exe".
    program[0] = program.at(0).toUpper();
    const QByteArray needle = program.toLatin1();
    QDirIterator files(taskbarFolder, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened counts as empty, so it cannot match and the search moves
        // on.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.contains(needle))
            return true;
    }
    return false;
}

// Calls a function without arguments on the root QML object. A missing root or an unknown function
// is only logged, so callers cannot tell whether the call happened.
void MainWindow::invokeRoot(const char* function)
{
    QObject* root = getRootObject();
    if (!root || !QMetaObject::invokeMethod(root, function))
        KWO_LOG(4) << "QMetaObject::invokeMethod(root, \"" << function << "\")" << " failed";
}

} // namespace QML
