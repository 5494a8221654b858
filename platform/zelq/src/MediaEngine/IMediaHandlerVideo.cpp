/*
 * Keeps the cameras that are plugged in and the one chosen among them. Cameras enter and leave the
 * list in cameraPlugged, and selectCamera accepts only those on it.
 */
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>

#include "Simulation/Parts.h"

#include <QSize>

namespace Zelq {
namespace MediaEngine {

Camera::Camera(const QString& name, QObject* parent)
    : QObject(parent),
      m_Name(name),
      m_Levels({{12, QSize(320, 180)}, {20, QSize(640, 360)}, {30, QSize(960, 540)}, {31, QSize(1280, 720)}})
{
}

bool IMediaHandlerVideo::cameras(QList<QPointer<Camera>>& cameras) const
{
    cameras = m_Cameras;
    return true;
}

Camera* IMediaHandlerVideo::cameraByName(const QByteArray& name) const
{
    for (const QPointer<Camera>& camera : m_Cameras)
        if (camera && camera->name() == name)
            return camera;
    return nullptr;
}

bool IMediaHandlerVideo::selectCamera(Camera* camera)
{
    // Null asks for the current camera or, when none is chosen, the first on the list.
    if (!camera)
        camera = m_Current ? m_Current.data() : (m_Cameras.isEmpty() ? nullptr : m_Cameras.first().data());
    if (!camera || !m_Cameras.contains(camera))
        return false;
    m_Current = camera;
    Simulation::recordRequest(QStringLiteral("video.selectCamera"), {{QStringLiteral("name"), camera->dispname()}});
    return true;
}

void IMediaHandlerVideo::cameraPlugged(const QString& name, bool plugged)
{
    Camera* camera = cameraByName(name.toUtf8());
    if (plugged && !camera) {
        camera = new Camera(name, this);
        m_Cameras << camera;
        emit cameraAdded(camera);
    } else if (!plugged && camera) {
        // The camera leaves the list and the selection before the signal, so listeners see the
        // state without it. The late deletion keeps the pointer valid while they run.
        m_Cameras.removeAll(camera);
        if (m_Current == camera)
            m_Current = nullptr;
        emit cameraRemoved(camera);
        camera->deleteLater();
    } else {
        // Plugging a known name or unplugging an unknown one signals nothing.
        return;
    }
    // Every change of the camera list is reported, not only a change of availability.
    m_DeviceAvailable = !m_Cameras.isEmpty();
    emit videoDeviceAvailabilityChanged(m_DeviceAvailable);
}

} // namespace MediaEngine
} // namespace Zelq
