/*
 * Shows the preferences view over a settings model supplied by the caller. The title is composed
 * in code, so it is rebuilt whenever the language changes.
 */
#include "libqml/components/settings_window.h"

#include "Utils/Settings/settings_model.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>
#include <QEvent>

namespace QML {

SettingsWindow::SettingsWindow(Utils::Settings::SettingsModel* settingsModel, QWindow* parent)
    : Window(false, false, true, parent)
    , m_SettingsModel(settingsModel)
{
    updateTitle();
    // Must precede loadQML, so that the view finds settingsModel while it loads.
    setContextProperty(QStringLiteral("settingsModel"), m_SettingsModel.data());
    if (!loadQML(QStringLiteral("qrc:/windows/SettingsWindow/SettingsWindow.qml"), true))
        KWO_LOG(4) << "Loading the preferences window failed";
}

QString SettingsWindow::getProductName() const { return QCoreApplication::applicationName(); }

QSize SettingsWindow::computeMinimumSize() const { return QSize(328, 440); }

void SettingsWindow::updateTitle()
{
    // An application named Demo gives "Demo - Options" in English. Passing both texts in one arg
    // call keeps a percent sequence in the name from being replaced.
    setTitle(QStringLiteral("%1 - %2").arg(getProductName(), tr("Options")));
}

bool SettingsWindow::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return Window::event(event);
}

} // namespace QML
