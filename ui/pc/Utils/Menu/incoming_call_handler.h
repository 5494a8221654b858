#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
class QorxCallController;
}
namespace MediaEngine {
class CallControllerBase;
}
} // namespace Zelq

namespace Utils {

class MenuActionStore;

// Offers the answer entries of the Calls menu while exactly one call rings, and answers
// that call when one is chosen.
class IncomingCallHandler : public QObject
{
    Q_OBJECT
public:
    // Calls from the user's other devices are announced by the services call controller.
    IncomingCallHandler(MenuActionStore* store, const MenuBarLayout& layout,
                        Zelq::MediaEngine::CallControllerBase* callController,
                        Zelq::Controllers::QorxCallController* qorxCallController, QObject* parent);

public slots:
    void onIncomingCall(Zelq::MediaEngine::Call call);
    void onCallStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    void onCallDestroyed(Zelq::MediaEngine::CallBasePtr* call);
    void onVideoDeviceAvailabilityChanged(bool available);

private:
    static bool isServerServicesCall(const Zelq::MediaEngine::CallBasePtr* call);
    static bool isWaiting(const Zelq::MediaEngine::CallBasePtr* call);
    void connectCall(Zelq::MediaEngine::CallBasePtr* call);
    void disconnectItems(Zelq::MediaEngine::CallBasePtr* call);
    void processCalls();

    QPointer<MenuActionStore> m_Store;
    MenuBarLayout m_Layout;
    QList<Zelq::MediaEngine::CallBasePtr*> m_Calls;
    bool m_VideoDeviceAvailable = false;
};

} // namespace Utils
