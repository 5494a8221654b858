#include <Zelq/MediaEngine/Sound.h>

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QAudioDeviceInfo>
#include <QDataStream>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <QtGlobal>

namespace Zelq {
namespace MediaEngine {

namespace {
// Heard when the machine has an audio output, unless ZELQ_SIM_AUDIO=0 turns sound off (tests,
// benchmarks). The output is looked for once per process.
bool audible()
{
    if (qEnvironmentVariable("ZELQ_SIM_AUDIO") == QLatin1String("0"))
        return false;
    static const bool hasOutput = [] {
        const bool found = !QAudioDeviceInfo::defaultOutputDevice().isNull();
        if (!found)
            KWO_LOG(3) << "Zelq: no audio output; sounds are not heard";
        return found;
    }();
    return hasOutput;
}
} // namespace

Sound::Sound(const QString& file, QObject* parent) : QObject(parent), m_File(file)
{
    // A sound stops when the output device goes away.
    if (Simulation::Host* host = Simulation::host())
        connect(host, &Simulation::Host::soundOutputAvailableChanged, this, [this](bool available) {
            if (!available)
                stop();
        });
    // Loaded with its player, so that the first play starts at once.
    if (audible())
        loadAudible();
}

Sound::~Sound() = default;

bool Sound::play(bool loop)
{
    stop();
    if (Simulation::Host* host = Simulation::host(); host && !host->data().soundOutputAvailable)
        return false;
    if (audible() && !playAudible(loop))
        return false;
    Simulation::recordRequest(QStringLiteral("sound.play"),
                              {{QStringLiteral("file"), m_File}, {QStringLiteral("loop"), loop}});
    const quint64 generation = ++m_Generation;
    setPlaying(true);
    if (!loop)
        Simulation::later(lengthMs(), this, [this, generation] {
            if (generation == m_Generation)
                setPlaying(false);
        });
    return true;
}

void Sound::stop()
{
    ++m_Generation;
    if (m_Effect)
        m_Effect->stop();
    setPlaying(false);
}

void Sound::setPlaying(bool playing)
{
    if (playing == m_Playing)
        return;
    m_Playing = playing;
    emit playingChanged(playing);
}

// The audio back end cannot read resources: it plays a temporary copy.
bool Sound::loadAudible()
{
    if (m_Effect)
        return true;
    QFile source(m_File);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    delete m_Copy;
    m_Copy = new QTemporaryFile(this);
    m_Copy->setFileTemplate(m_Copy->fileTemplate() + QStringLiteral(".wav"));
    if (!m_Copy->open() || m_Copy->write(source.readAll()) < 0 || !m_Copy->flush())
        return false;
    m_Effect = new QSoundEffect(this);
    m_Effect->setSource(QUrl::fromLocalFile(m_Copy->fileName()));
    return true;
}

bool Sound::playAudible(bool loop)
{
    if (!loadAudible())
        return false;
    m_Effect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
    m_Effect->play();
    return true;
}

// The length of a PCM WAV file from its header; 0 when it cannot be read.
int Sound::lengthMs() const
{
    QFile file(m_File);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    char riff[12];
    if (in.readRawData(riff, 12) != 12 || qstrncmp(riff, "RIFF", 4) || qstrncmp(riff + 8, "WAVE", 4))
        return 0;
    quint32 byteRate = 0;
    while (!in.atEnd()) {
        char id[4];
        quint32 size = 0;
        if (in.readRawData(id, 4) != 4)
            return 0;
        in >> size;
        if (in.status() != QDataStream::Ok || size > (1u << 30))
            return 0;
        if (!qstrncmp(id, "fmt ", 4) && size >= 16) {
            quint16 format, channels;
            quint32 rate;
            in >> format >> channels >> rate >> byteRate;
            if (in.skipRawData(int(size) - 12) < 0)
                return 0;
        } else if (!qstrncmp(id, "data", 4)) {
            return byteRate ? int(quint64(size) * 1000 / byteRate) : 0;
        } else if (in.skipRawData(int(size + (size & 1))) < 0) {
            return 0;
        }
    }
    return 0;
}

} // namespace MediaEngine
} // namespace Zelq
