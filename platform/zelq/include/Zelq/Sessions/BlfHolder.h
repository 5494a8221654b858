#pragma once

#include <QObject>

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

signals:
    void blfControllerAvailable(bool available);

private:
    bool m_ServiceEnabled;
    bool m_Available = false;
};

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Zelq
