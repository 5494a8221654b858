/*
 * Provides one shared window for QML log output, created and shown by the first call to instance.
 * The startup choice is not cached: it is read from and written to the application settings on
 * each access.
 */
#include "libqml/components/qml_logger_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace QML {

namespace {
const char kQmlLoggerView[] = "qrc:/windows/QmlLoggerWindow/QmlLoggerWindow.qml";
const int kApplicationSettings = 1;

Zelq::Setting::SettingKey showOnStartupKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::QmlLoggerShowOnStartup);
}
} // namespace

// Guarded, so if the window is deleted elsewhere this turns null and the next instance call builds
// a new one.
QPointer<QmlLoggerWindow> QmlLoggerWindow::s_Instance;

QmlLoggerWindow* QmlLoggerWindow::instance()
{
    if (!s_Instance)
        s_Instance = new QmlLoggerWindow();
    return s_Instance;
}

// Does nothing harmful when no window exists, since deleting null has no effect. A later instance
// call creates a fresh window.
void QmlLoggerWindow::destroyInstance()
{
    delete s_Instance.data();
    s_Instance = nullptr;
}

// On the shared engine, so the window hears the one "Logger" the other windows use.
QmlLoggerWindow::QmlLoggerWindow(QWindow* parent)
    : Window(false, false, true, parent)
{
    if (!loadQML(QString::fromLatin1(kQmlLoggerView), true))
        KWO_LOG(4) << "QmlLoggerWindow: loading " << kQmlLoggerView << " failed";
    resize(600, 800);
    setTitle(QStringLiteral("QML Logger"));
    showAndActivate();
}

QmlLoggerWindow::~QmlLoggerWindow() = default;

bool QmlLoggerWindow::getAlwaysShowOnStartup() const
{
    // Defaults to true, so the choice counts as on until a value has been stored.
    return Zelq::Setting::Settings(kApplicationSettings).value(showOnStartupKey(), true).toBool();
}

void QmlLoggerWindow::setAlwaysShowOnStartup(bool show)
{
    Zelq::Setting::Settings(kApplicationSettings).setValue(showOnStartupKey(), show);
    emit alwaysShowOnStartupChanged(show);
}

} // namespace QML
