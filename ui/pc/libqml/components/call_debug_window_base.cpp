/*
 * Gives call debug windows their shared title and creates the concrete one, so that callers need
 * to know only the base class.
 */
#include "libqml/components/call_debug_window_base.h"

#include "libqml/components/call_debug_window.h"

namespace QML {

CallDebugWindowBase::CallDebugWindowBase(QWindow* parent) : Window(false, false, true, parent)
{
    setTitle(QStringLiteral("Call Debug Info"));
}

CallDebugWindowBase* CallDebugWindowBase::CreateInstance(Zelq::MediaEngine::CallBasePtr* call)
{
    return call ? new CallDebugWindow(call) : nullptr;
}

} // namespace QML
