#pragma once

#include "libqml/components/call_debug_window_base.h"

#include <QPointer>

namespace QML {

// Shows the state of one call's media ("debugInfo" is the call).
class CallDebugWindow : public CallDebugWindowBase
{
    Q_OBJECT
public:
    explicit CallDebugWindow(Zelq::MediaEngine::CallBasePtr* call, QWindow* parent = nullptr);
    ~CallDebugWindow() override;

    bool loadAndShow() override;

private:
    QPointer<Zelq::MediaEngine::CallBasePtr> m_Call;
};

} // namespace QML
