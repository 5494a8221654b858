#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// Watches the machine's audio and video devices for the views; the simulated engine has a
// fixed set, so nothing changes here.
class DeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DeviceWatcher(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace MediaEngine
} // namespace Zelq
