// Linked into every test program. On a real X display the pointer rests where the server put
// it, in the middle of the screen, over the test's windows: a window mapped or unmapped there
// makes the server report the pointer entering, and Qt Quick then hovers what lies under it in
// the middle of the test's own clicks. The pointer waits in the screen's corner instead.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

void parkPointer()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen, screen->geometry().bottomRight());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(parkPointer)
