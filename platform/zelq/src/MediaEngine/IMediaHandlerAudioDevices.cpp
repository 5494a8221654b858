// The audio handler's devices, microphone level and options, from the simulated machine.
#include <Zelq/MediaEngine/AudioDevice.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace MediaEngine {

// Brings owned in line with names and fills devices in the order of names. With A and B owned and
// the names B and C, A is dropped, B is kept, C is created, and the list is B, C.
void IMediaHandlerAudio::listDevices(const QStringList& names, QMap<QString, AudioDevice*>& owned,
                                     QList<AudioDevice*>& devices)
{
    devices.clear();
    // Devices stay alive while listed, so pointers handed out before a change remain valid
    // until the device itself goes.
    for (auto it = owned.begin(); it != owned.end();) {
        if (names.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so code still using the device in this turn can
        // finish.
        it.value()->deleteLater();
        it = owned.erase(it);
    }
    for (const QString& name : names) {
        // For a new name, operator[] inserts a null pointer, and the reference then stores the
        // created device in the map.
        AudioDevice*& device = owned[name];
        if (!device)
            device = new AudioDevice(name, name.toUtf8(), this);
        devices << device;
    }
}

bool IMediaHandlerAudio::outputDevices(QList<AudioDevice*>& devices)
{
    Simulation::CallServer* server = Simulation::callServer();
    // Without a server the names are empty, so devices listed earlier are dropped as well.
    listDevices(server ? server->data().audioOut : QStringList(), m_Outputs, devices);
    return true;
}

bool IMediaHandlerAudio::inputDevices(QList<AudioDevice*>& devices)
{
    Simulation::CallServer* server = Simulation::callServer();
    listDevices(server ? server->data().audioIn : QStringList(), m_Inputs, devices);
    return true;
}

void IMediaHandlerAudio::reapplyDeviceSettings() { Simulation::recordRequest(QStringLiteral("audio.reapplyDeviceSettings")); }

void IMediaHandlerAudio::startLevelMonitoring(bool) { m_LevelMonitoring = true; }

bool IMediaHandlerAudio::readMicrophoneLevel(int& level, bool)
{
    Simulation::CallServer* server = Simulation::callServer();
    // The level is written in either case. The result tells whether monitoring is on, so true with
    // level 0 is possible when there is no server.
    level = (m_LevelMonitoring && server) ? server->data().microphoneLevel : 0;
    return m_LevelMonitoring;
}

void IMediaHandlerAudio::stopLevelMonitoring() { m_LevelMonitoring = false; }

void IMediaHandlerAudio::setAudioOption(bool on)
{
    m_AudioOption = on;
    Simulation::recordRequest(QStringLiteral("audio.setAudioOption"), {{QStringLiteral("on"), on}});
}

void IMediaHandlerAudio::setRecordingFolder(const QString& folder)
{
    m_RecordingFolder = folder;
    Simulation::recordRequest(QStringLiteral("audio.setRecordingFolder"), {{QStringLiteral("folder"), folder}});
}

} // namespace MediaEngine
} // namespace Zelq
