#include <Zelq/Models/TimelineEntryVoiceMail.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Path.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zelq {
namespace Models {

namespace {
// A voicemail always has a recording; one added without a file gets this one.
const char kDefaultRecording[] = ":/zelq/simulation/media/voicemail-1.wav";

bool safeId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return true;
}
} // namespace

TimelineEntryVoiceMail::TimelineEntryVoiceMail(QObject* parent) : TimelineEntry(parent) {}

TimelineEntryVoiceMail::TimelineEntryVoiceMail(const QString& voicemailId, QObject* parent)
    : TimelineEntry(parent), m_Id(voicemailId)
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    QString resource;
    bool found = false;
    for (const Simulation::VoicemailRecord& v : account->voicemail()) {
        if (v.id == voicemailId) {
            resource = v.media.isEmpty() ? QString::fromLatin1(kDefaultRecording) : v.media;
            found = true;
            break;
        }
    }
    if (!found) {
        KWO_LOG(4) << "Zelq: voicemail " << voicemailId << " unknown";
        return;
    }
    Simulation::later(Simulation::timing().downloadTick, this, [this, resource] { fetchMedia(resource); });
}

QString TimelineEntryVoiceMail::getMediaPath() const { return m_MediaPath; }

qint64 TimelineEntryVoiceMail::getMediaPosition() const { return m_MediaPosition; }

void TimelineEntryVoiceMail::setMediaPosition(qint64 position)
{
    if (m_MediaPosition == position)
        return;
    m_MediaPosition = position;
    emit mediaPositionChanged(position);
}

void TimelineEntryVoiceMail::playMedia()
{
    // Nothing to play until the recording is fetched.
    if (m_Playing || m_MediaPath.isEmpty())
        return;
    m_Playing = true;
    emit playingChanged(true);
}

void TimelineEntryVoiceMail::pauseMedia()
{
    if (!m_Playing)
        return;
    m_Playing = false;
    emit playingChanged(false);
}

// The file name comes from the id only, so a seed cannot point the copy elsewhere.
void TimelineEntryVoiceMail::fetchMedia(const QString& resource)
{
    if (!safeId(m_Id)) {
        KWO_LOG(4) << "Zelq: voicemail id not usable as a file name";
        return;
    }
    const QString folder = Utils::Path::writableDataPath() + QStringLiteral("/voicemail");
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + m_Id + QLatin1Char('.') + QFileInfo(resource).suffix();
    // Fetched anew each time: a file left from another account may hold another recording.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(resource, target)) {
        KWO_LOG(4) << "Zelq: voicemail recording could not be fetched";
        return;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    m_MediaPath = target;
    emit mediaPathChanged();
}

} // namespace Models
} // namespace Zelq
