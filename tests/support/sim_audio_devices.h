/*
 * Swaps the simulated audio devices by display name: it notes the present names, unplugs them and
 * plugs in the test's, and the destructor does the reverse. The names are the sole link between
 * the two halves, as no device pointer is kept. With A and B as outputs, M as input and X as the
 * test's output, A, B and M go and X comes; at the end X goes and A, B and M return.
 */
#pragma once

// The simulated machine's audio devices replaced by a test's own for the guard's lifetime;
// the devices there before come back at the end, in their order.

#include "sim_session.h"

#include <Zelq/MediaEngine/AudioDevice.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Simulation/Service.h>

#include <QStringList>
#include <sim_part.h>

namespace TestSupport {

class AudioDevicesGuard
{
public:
    AudioDevicesGuard(Zelq::MediaEngine::IMediaHandlerAudio* audio, const QStringList& outputs,
                      const QStringList& inputs)
        : m_Outputs(outputs), m_Inputs(inputs)
    {
        // Both lists must be read before the first unplug, or the devices already gone would not
        // come back.
        m_SavedOutputs = names(audio, false);
        m_SavedInputs = names(audio, true);
        for (const QString& name : m_SavedOutputs + m_SavedInputs)
            TestSupport::simCalls().unplugAudioDevice(name);
        plug(m_Outputs, m_Inputs);
    }
    ~AudioDevicesGuard()
    {
        // Goes by the names given at construction; a device the test plugged in under another name
        // stays.
        for (const QString& name : m_Outputs + m_Inputs)
            TestSupport::simCalls().unplugAudioDevice(name);
        plug(m_SavedOutputs, m_SavedInputs);
    }
    AudioDevicesGuard(const AudioDevicesGuard&) = delete;
    AudioDevicesGuard& operator=(const AudioDevicesGuard&) = delete;

private:
    static QStringList names(Zelq::MediaEngine::IMediaHandlerAudio* audio, bool input)
    {
        QList<Zelq::MediaEngine::AudioDevice*> devices;
        if (input)
            audio->inputDevices(devices);
        else
            audio->outputDevices(devices);
        QStringList result;
        for (const Zelq::MediaEngine::AudioDevice* device : devices)
            result << device->getDisplayName();
        return result;
    }
    static void plug(const QStringList& outputs, const QStringList& inputs)
    {
        for (const QString& name : outputs)
            TestSupport::simCalls().plugAudioDevice(name, false);
        for (const QString& name : inputs)
            TestSupport::simCalls().plugAudioDevice(name, true);
    }

    QStringList m_Outputs;
    QStringList m_Inputs;
    QStringList m_SavedOutputs;
    QStringList m_SavedInputs;
};

} // namespace TestSupport
