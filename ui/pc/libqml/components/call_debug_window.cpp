#include "libqml/components/call_debug_window.h"

#include <Zelq/MediaEngine/CallBasePtr.h>

namespace QML {

namespace {
const char kCallDebugWindowView[] = "qrc:/windows/CallDebug/CallDebugInfoWebRTC.qml";
}

CallDebugWindow::CallDebugWindow(Zelq::MediaEngine::CallBasePtr* call, QWindow* parent)
    : CallDebugWindowBase(parent), m_Call(call)
{
    setTitle(tr("Call Information"));
}

CallDebugWindow::~CallDebugWindow() = default;

bool CallDebugWindow::loadAndShow()
{
    setContextProperty(QStringLiteral("debugInfo"), m_Call.data());
    if (!loadQML(QString::fromLatin1(kCallDebugWindowView), true))
        return false;
    showAndActivate();
    return true;
}

} // namespace QML
