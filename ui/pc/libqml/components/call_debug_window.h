#pragma once

#include "libqml/components/call_debug_window_base.h"

#include <QPointer>

namespace Zelq {
namespace MediaEngine {
namespace WebRTC {
class CallDebugInfo;
}
}
}

namespace QML {

// Shows the live media statistics of one call ("debugInfo").
class CallDebugWindow : public CallDebugWindowBase
{
    Q_OBJECT
public:
    explicit CallDebugWindow(Zelq::MediaEngine::CallBasePtr* call, QWindow* parent = nullptr);
    ~CallDebugWindow() override;

    bool loadAndShow() override;
    QObject* debugInfo() const;

private:
    QPointer<QObject> m_DebugInfo;
};

} // namespace QML
