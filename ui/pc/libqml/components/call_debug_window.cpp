/*
 * Ties the statistics object of one call to a QML view and adds a shortcut that switches its
 * rendering. The constructor creates that object as a child of the window, so it exists before
 * loadAndShow hands it to the view.
 */
#include "libqml/components/call_debug_window.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/functor.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/WebRTC/CallDebugInfo.h>

namespace QML {

namespace {
const char kCallDebugWindowView[] = "qrc:/windows/CallDebug/CallDebugInfoWebRTC.qml";
}

CallDebugWindow::CallDebugWindow(Zelq::MediaEngine::CallBasePtr* call, QWindow* parent)
    : CallDebugWindowBase(parent)
    , m_DebugInfo(new Zelq::MediaEngine::WebRTC::CallDebugInfo(call, this))
{
    using Utils::KeyboardShortcuts;
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sCallDebugRenderSwitch),
                new Utils::Functor(
                    [this] {
                        // The member is typed as a plain QObject, hence the cast; it yields null
                        // once the object is gone, and the shortcut then does nothing.
                        if (auto* info = qobject_cast<Zelq::MediaEngine::WebRTC::CallDebugInfo*>(m_DebugInfo.data()))
                            info->switchRendering();
                    },
                    this));
}

CallDebugWindow::~CallDebugWindow() = default;

QObject* CallDebugWindow::debugInfo() const
{
    return m_DebugInfo;
}

bool CallDebugWindow::loadAndShow()
{
    // Set before loading so that the document's bindings find the name when first evaluated.
    setContextProperty(QStringLiteral("debugInfo"), m_DebugInfo.data());
    if (!loadQML(QString::fromLatin1(kCallDebugWindowView), true))
        return false;
    showAndActivate();
    return true;
}

} // namespace QML
