#include "Utils/Sounds/temporary_file_player.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>

namespace Utils {
namespace Sounds {

TemporaryFilePlayer::TemporaryFilePlayer(Zelq::Sessions::SessionManagerBase* sessionManager,
                                         const QString& soundFile, QObject* parent)
    : QObject(parent), m_SessionManager(sessionManager), m_SoundFile(soundFile)
{
}

TemporaryFilePlayer::~TemporaryFilePlayer() = default;

bool TemporaryFilePlayer::prepare()
{
    if (m_Effect)
        return true;
    QFile source(m_SoundFile);
    if (!source.open(QIODevice::ReadOnly)) {
        KWO_LOG(4) << "Sound file cannot be read: " << m_SoundFile;
        return false;
    }
    m_Copy = new QTemporaryFile(this);
    m_Copy->setFileTemplate(m_Copy->fileTemplate() + QStringLiteral(".wav"));
    if (!m_Copy->open() || m_Copy->write(source.readAll()) < 0 || !m_Copy->flush()) {
        KWO_LOG(4) << "Temporary copy of the sound cannot be written";
        delete m_Copy;
        m_Copy = nullptr;
        return false;
    }
    m_Effect = new QSoundEffect(this);
    m_Effect->setSource(QUrl::fromLocalFile(m_Copy->fileName()));
    return true;
}

void TemporaryFilePlayer::play()
{
    if (m_Playing)
        return;
    if (!prepare())
        return;
    m_Effect->play();
    m_Playing = true;
    emit playingChanged(true);
}

void TemporaryFilePlayer::stop()
{
    if (!m_Playing)
        return;
    if (m_Effect)
        m_Effect->stop();
    m_Playing = false;
    emit playingChanged(false);
}

} // namespace Sounds
} // namespace Utils
