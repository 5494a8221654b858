/*
 * Shows the debug view for one session object, which the view reads through a property and which
 * can be swapped while the window is open. The session is held by a guarded pointer, so it reads
 * as null once destroyed.
 */
#include "libqml/components/ondrel_debug_window.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

namespace {
const char kOndrelDebugWindowView[] = "qrc:/windows/Ondrel/OndrelDebugWindow.qml";
}

OndrelDebugWindow::OndrelDebugWindow(QWindow* parent) : Window(false, false, false, parent)
{
    setTitle(QStringLiteral("Ondrel Debug Window"));
    if (!loadQML(QString::fromLatin1(kOndrelDebugWindowView), true))
        KWO_LOG(4) << "OndrelDebugWindow: loading " << kOndrelDebugWindowView << " failed";
}

OndrelDebugWindow::~OndrelDebugWindow() = default;

void OndrelDebugWindow::setOndSession(QObject* session)
{
    if (m_OndrelSession == session)
        return;
    m_OndrelSession = session;
    emit ondrelSessionChanged(m_OndrelSession);
}

// Needs setOndSession to have run with a live session; without one it returns early and makes no
// connection.
void OndrelDebugWindow::setCloseOnSessionDestroyed()
{
    GUARD_RETURN(m_OndrelSession);
    // Unique: a second call adds nothing.
    connect(m_OndrelSession.data(), &QObject::destroyed, this, &QWindow::close, Qt::UniqueConnection);
}

QSize OndrelDebugWindow::computeMinimumSize() const
{
    return QSize(550, 550);
}

} // namespace QML
