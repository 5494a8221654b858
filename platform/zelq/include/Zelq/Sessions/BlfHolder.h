#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Contacts {
class BlfController;
}
} // namespace Zelq

namespace Zelq {
namespace Sessions {
namespace Sip {
namespace Utils {

// Holds the busy-lamp-field controller of a session once the server offers it.
class BlfHolder : public QObject
{
    Q_OBJECT
public:
    explicit BlfHolder(bool serviceEnabled, QObject* parent = nullptr);

    bool isServiceEnabled() const;
    // The simulation reports the controller with blfControllerAvailable.
    void setControllerAvailable(bool available);
    bool isControllerAvailable() const;
    // The simulation reports the controller ready or not; blfControllerAvailable follows both.
    void setControllerReady(bool ready);

signals:
    void blfControllerAvailable(bool available);

private:
    bool m_ServiceEnabled;
    bool m_Available = false;
    bool m_Ready = true;

    // Busy-lamp field window
public:
    // The controller of the monitored lines, a child of the holder; null until available.
    Contacts::BlfController* blfController() const;

private:
    mutable QPointer<Contacts::BlfController> m_Controller;
};

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Zelq
