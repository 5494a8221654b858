#pragma once

#include "libqml/window/window.h"

namespace Zelq {
namespace MediaEngine {
class CallBasePtr;
}
}

namespace QML {

// The debug window of one call, for support staff.
class CallDebugWindowBase : public Window
{
    Q_OBJECT
public:
    // The window for the call's media, or null without call.
    static CallDebugWindowBase* CreateInstance(Zelq::MediaEngine::CallBasePtr* call);

    // Loads the view and shows the window; false when the view fails to load.
    virtual bool loadAndShow() = 0;

protected:
    explicit CallDebugWindowBase(QWindow* parent = nullptr);
};

} // namespace QML
