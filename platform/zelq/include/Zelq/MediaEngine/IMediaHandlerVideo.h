#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// Video devices and settings of the media engine.
class IMediaHandlerVideo : public QObject
{
    Q_OBJECT
public:
    explicit IMediaHandlerVideo(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a camera is there to send video with.
    bool isVideoDeviceAvailable() const { return m_DeviceAvailable; }
    void setVideoDeviceAvailable(bool available)
    {
        if (available == m_DeviceAvailable)
            return;
        m_DeviceAvailable = available;
        emit videoDeviceAvailabilityChanged(available);
    }

signals:
    void debugMessage(const QString& text);
    void videoDeviceAvailabilityChanged(bool available);

private:
    bool m_DeviceAvailable = false;
};

} // namespace MediaEngine
} // namespace Zelq
