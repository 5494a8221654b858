#include "libqml/components/ondrel_debug_window.h"

#include "Utils/connect_check.h"

namespace QML {

namespace {
const char kOndrelDebugWindowView[] = "qrc:/windows/Ondrel/OndrelDebugWindow.qml";
}

OndrelDebugWindow::OndrelDebugWindow(QWindow* parent) : Window(false, false, true, parent)
{
    setTitle(tr("Ondrel Debug Window"));
}

OndrelDebugWindow::~OndrelDebugWindow() = default;

void OndrelDebugWindow::setOndSession(QObject* session)
{
    if (m_OndSession == session)
        return;
    disconnect(m_CloseConnection);
    m_OndSession = session;
    emit ondSessionChanged();
}

void OndrelDebugWindow::setCloseOnSessionDestroyed()
{
    GUARD_RETURN(m_OndSession);
    disconnect(m_CloseConnection);
    m_CloseConnection = CHECKED_CONNECT(m_OndSession.data(), &QObject::destroyed, this, &QWindow::close);
}

bool OndrelDebugWindow::activate() { return loadQML(QString::fromLatin1(kOndrelDebugWindowView), true); }

} // namespace QML
