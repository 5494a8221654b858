#pragma once

#include <Zelq/MediaEngine/Camera.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace MediaEngine {

// Video devices and settings of the media engine.
class IMediaHandlerVideo : public QObject
{
    Q_OBJECT
public:
    using Camera = MediaEngine::Camera;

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

    // The plugged-in cameras, oldest first.
    bool cameras(QList<QPointer<Camera>>& cameras) const;
    // Null when no plugged-in camera has that name.
    Camera* cameraByName(const QByteArray& name) const;
    // Makes camera the current one (null: the current one, else the first plugged in); false
    // when it is not plugged in or there is none. Recorded as "video.selectCamera".
    bool selectCamera(Camera* camera);
    Camera* currentCamera() const { return m_Current; }
    int defaultProfileLevel() const { return 20; }

    // Simulation: the machine's camera comes or goes (cameraAdded, cameraRemoved).
    void cameraPlugged(const QString& name, bool plugged);

signals:
    void debugMessage(const QString& text);
    void videoDeviceAvailabilityChanged(bool available);
    // The stored camera choices changed (the Media page emits it too).
    void videoDeviceChanged();
    void cameraAdded(Zelq::MediaEngine::Camera* camera);
    void cameraRemoved(Zelq::MediaEngine::Camera* camera);
    void preferencesChanged();

private:
    bool m_DeviceAvailable = false;
    QList<QPointer<Camera>> m_Cameras;
    QPointer<Camera> m_Current;
};

} // namespace MediaEngine
} // namespace Zelq
