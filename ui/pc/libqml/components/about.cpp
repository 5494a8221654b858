#include "libqml/components/about.h"

#include "Utils/shortcut_handler.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>

namespace QML {

namespace {
const char kAboutView[] = "qrc:/windows/About/About.qml";
} // namespace

About::About(Utils::ShortcutHandler* shortcutHandler, bool, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_ShortcutHandler(shortcutHandler)
{
    setTitle(tr("About %1").arg(QCoreApplication::applicationName()));
    if (!loadQML(QString::fromLatin1(kAboutView), true))
        KWO_LOG(4) << "Loading the About view failed";
}

About::~About() = default;

QString About::getProductName() const
{
    return QCoreApplication::applicationName();
}

Utils::ShortcutHandler* About::getShortcutHandler() const
{
    return m_ShortcutHandler;
}

QString About::getProductVersion() const
{
    return QCoreApplication::applicationVersion();
}

} // namespace QML
