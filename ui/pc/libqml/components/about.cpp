/*
 * Backs the About window: it loads the view, supplies the product, build and Qt details shown
 * there, and handles clicks on the shortcut links. Link names come from the shared shortcut
 * handler plus one of the window's own; a click on that one becomes a signal here, the others go
 * back to the handler. The handler is held weakly and may be null or vanish, so the link code
 * checks it before use.
 */
#include "libqml/components/about.h"

#include "Utils/connect_check.h"
#include "Utils/shortcut_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/MediaEngine/BuildInfo.h>

#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLocale>

namespace QML {

namespace {
const char kAboutView[] = "qrc:/windows/About/About.qml";
const QSize kAboutSize(400, 500);
} // namespace

About::About(Utils::ShortcutHandler* shortcutHandler, bool alwaysOnTop, QWindow* parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_ShortcutHandler(shortcutHandler)
    , m_OwnShortcuts{QStringLiteral("showSessionDebugWindow")}
{
    updateTitle();
    if (!loadQML(QString::fromLatin1(kAboutView), true))
        KWO_LOG(4) << "Loading the About view failed";
    positionWindowToCenter();
    if (m_ShortcutHandler)
        CHECKED_CONNECT(m_ShortcutHandler.data(), &Utils::ShortcutHandler::shortcutsChanged, this,
                        &About::shortcutsChanged);
}

About::~About() = default;

QString About::getProductName() const
{
    return QCoreApplication::applicationName();
}

QString About::getOrganizationName() const
{
    const QString name = QCoreApplication::organizationName();
    // Only an exact match gets the suffix; other names, an empty one included, come back
    // unchanged.
    return name == QLatin1String("Quorvane") ? name + QStringLiteral(", Inc") : name;
}

int About::getBuildYear() const
{
    // The compiler writes __DATE__ with English month names and pads a one-digit day with a second
    // space; hence the C locale and simplified().
    return QLocale::c()
        .toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"))
        .year();
}

QString About::getQtVersionInfo() const
{
    // qVersion() is the Qt running now, QT_VERSION_STR the one compiled against, so the two can
    // differ.
    return tr("version %1 build %2").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
}

QString About::getXkoBuildInfo() const
{
    return tr("build %1").arg(Zelq::MediaEngine::kBuildNumber);
}

Utils::ShortcutHandler* About::getShortcutHandler() const
{
    return m_ShortcutHandler;
}

QSize About::computeMinimumSize() const
{
    return kAboutSize;
}

QSize About::computeMaximumSize() const
{
    return kAboutSize;
}

QStringList About::activeShortcuts() const
{
    if (!m_ShortcutHandler)
        return {};
    return m_ShortcutHandler->activeShortcuts() + m_OwnShortcuts;
}

void About::shortcutLinkClicked(const QString& name)
{
    if (name == QLatin1String("showSessionDebugWindow")) {
        emit showSessionDebugWindow();
        return;
    }
    if (m_ShortcutHandler)
        m_ShortcutHandler->shortcutLinkClicked(name);
}

bool About::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return Window::event(event);
}

void About::updateTitle()
{
    setTitle(tr("About %1").arg(QCoreApplication::applicationName()));
}

} // namespace QML
