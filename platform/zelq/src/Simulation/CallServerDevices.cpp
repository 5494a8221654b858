// The machine's audio devices, cameras and microphone as the simulated media engine sees them.
#include "Simulation/CallServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

namespace Zelq {
namespace Simulation {

namespace {
// A value that is not an array gives an empty list, and entries that are not strings or are empty
// are skipped.
QStringList namesOf(const QJsonValue& value)
{
    QStringList names;
    for (const QJsonValue& name : value.toArray())
        if (!name.toString().isEmpty())
            names << name.toString();
    return names;
}
} // namespace

void CallServer::resetDevices(const AccountModel& account)
{
    const QJsonObject devices = account.section(QStringLiteral("devices")).toObject();
    d.audioIn = namesOf(devices.value(QStringLiteral("audioIn")));
    d.audioOut = namesOf(devices.value(QStringLiteral("audioOut")));
    // These are only names that can be plugged; the plugged cameras are in d.cameras, which is
    // left as it is here.
    d.knownCameras = namesOf(devices.value(QStringLiteral("cameras")));
}

void CallServer::plugCamera(const QString& name)
{
    QString camera = name;
    // An empty name stands for the first known camera, or for "Camera" when none is known.
    if (camera.isEmpty())
        camera = d.knownCameras.value(0, QStringLiteral("Camera"));
    if (d.cameras.contains(camera))
        return;
    // Read before the list grows, so that the general signal goes out for the first camera only
    // and not for a second one.
    const bool wasPlugged = cameraPlugged();
    d.cameras << camera;
    if (!d.knownCameras.contains(camera))
        d.knownCameras << camera;
    emit cameraPlugChanged(camera, true);
    if (!wasPlugged)
        emit cameraPluggedChanged(true);
}

void CallServer::unplugCamera(const QString& name)
{
    // An empty name unplugs every camera. The loop runs over its own copy, so removing from
    // d.cameras does not disturb it.
    const QStringList going = name.isEmpty() ? d.cameras : QStringList{name};
    bool changed = false;
    for (const QString& camera : going) {
        if (!d.cameras.removeOne(camera))
            continue;
        changed = true;
        emit cameraPlugChanged(camera, false);
    }
    if (changed && !cameraPlugged())
        emit cameraPluggedChanged(false);
}

void CallServer::plugAudioDevice(const QString& name, bool input)
{
    QStringList& list = input ? d.audioIn : d.audioOut;
    if (name.isEmpty() || list.contains(name))
        return;
    list << name;
    emit audioDevicesChanged(true);
}

void CallServer::unplugAudioDevice(const QString& name)
{
    // The sum makes both lists be searched, where a logical or would stop at the first hit. A
    // headset listed as input and output gives 1 + 1, and one signal.
    const bool removed = d.audioIn.removeAll(name) + d.audioOut.removeAll(name) > 0;
    if (removed)
        emit audioDevicesChanged(false);
}

// Levels are held within 0 to 32768: -5 becomes 0 and 40000 becomes 32768.
void CallServer::setMicrophoneLevel(int level) { d.microphoneLevel = qBound(0, level, 32768); }

} // namespace Simulation
} // namespace Zelq
