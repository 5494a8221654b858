/*
 * Stands for one voicemail or fax: it copies the media to a local file, keeps a playback position
 * and changes the read state. The constructor finds the record and schedules the copy; until that
 * has set m_MediaPath, playing, opening and saving do nothing. Playback is measured on the
 * simulation clock: m_MediaPosition holds where the current run began, m_StartedAt when, and
 * m_EndStep the scheduled end. Moving the position during playback therefore stops the run and
 * starts a new one.
 */
#include <Zelq/Models/TimelineEntryVoiceMail.h>

#include "Simulation/Parts.h"
#include "Simulation/ServerCompletions.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include "Utils/SaveDialog.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <limits>

namespace Zelq {
namespace Models {

namespace {
// A voicemail always has a recording, a fax its document; one added without a file gets these.
const char kDefaultRecording[] = ":/zelq/simulation/media/voicemail-1.wav";
const char kDefaultFax[] = ":/zelq/simulation/media/fax-1.pdf";

// Accepts letters, digits, "-" and "_" only, as the id becomes a file name: "vm-12" passes, while
// "a/b", "a.b" and an empty id do not.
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
            if (!v.media.isEmpty())
                resource = v.media;
            else
                resource = QString::fromLatin1(v.fax ? kDefaultFax : kDefaultRecording);
            // Seconds to milliseconds, computed in 64 bits so a large value doesn't overflow int.
            // A negative length counts as 0.
            m_Duration = qMax(0, v.seconds) * qint64(1000);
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

qint64 TimelineEntryVoiceMail::getMediaPosition() const
{
    // The stored position is only the start of the run, so the time since then is added. Of 12000
    // ms, starting at 5000 with 3000 elapsed gives 8000; after 9000 the result is held at 12000.
    return m_Playing ? qMin(m_Duration, m_MediaPosition + playedSinceStart()) : m_MediaPosition;
}

void TimelineEntryVoiceMail::setMediaPosition(qint64 position)
{
    if (m_Playing) {
        // The old end step was timed from the previous position and would stop playback at the
        // wrong moment, so it is cancelled and a new one set.
        stopRunning();
        m_MediaPosition = position;
        runUntilTheEnd();
        emit mediaPositionChanged(position);
        return;
    }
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
    // Played to its end, it starts again from the beginning.
    if (m_MediaPosition >= m_Duration && m_MediaPosition != 0) {
        m_MediaPosition = 0;
        emit mediaPositionChanged(0);
    }
    m_Playing = true;
    runUntilTheEnd();
    emit playingChanged(true);
}

void TimelineEntryVoiceMail::pauseMedia()
{
    if (!m_Playing)
        return;
    // Read while m_Playing is still true; afterwards getMediaPosition() would return only the
    // start of the run.
    const qint64 reached = getMediaPosition();
    stopRunning();
    m_Playing = false;
    if (reached != m_MediaPosition) {
        m_MediaPosition = reached;
        emit mediaPositionChanged(reached);
    }
    emit playingChanged(false);
}

int TimelineEntryVoiceMail::getMediaState() const
{
    if (const Simulation::AccountModel* account = Simulation::account()) {
        // A state of 0 or more set in the account overrides the real one; a negative value means
        // there is none.
        const int forced = account->voicemailMediaState(m_Id);
        if (forced >= 0)
            return forced;
    }
    if (m_Playing)
        return MediaPlaying;
    return m_MediaPath.isEmpty() ? MediaNotPlayable : MediaReady;
}

void TimelineEntryVoiceMail::openFaxMessage()
{
    Simulation::recordRequest(QStringLiteral("timeline.openFaxMessage"), {{QStringLiteral("id"), m_Id}});
    if (m_MediaPath.isEmpty()) {
        KWO_LOG(3) << "Zelq: fax " << m_Id << " not fetched yet";
        return;
    }
    if (!Utils::openUrl(QUrl::fromLocalFile(m_MediaPath))) {
        KWO_LOG(3) << "Zelq: fax " << m_Id << " could not be opened";
        emit faxOpenFailed();
    }
}

void TimelineEntryVoiceMail::saveMedia()
{
    Simulation::recordRequest(QStringLiteral("timeline.saveMedia"), {{QStringLiteral("id"), m_Id}});
    if (m_MediaPath.isEmpty()) {
        KWO_LOG(3) << "Zelq: voicemail " << m_Id << " not fetched yet";
        return;
    }
    // The suggested name is fixed: neither the id nor the caller's text reaches the path.
    const QString suffix = QFileInfo(m_MediaPath).suffix();
    const QString chosen = Utils::chooseSaveFile(
        (getMediaKind() == Fax ? QStringLiteral("fax.") : QStringLiteral("voicemail.")) + suffix);
    if (chosen.isEmpty())
        return;
    // The dialog has asked before replacing a file; the copy is written aside first, so a
    // failed save leaves the old file as it was.
    QFile source(m_MediaPath);
    // Each step runs only if the one before succeeded, and commit() comes after the byte count has
    // matched the source size. A short write is therefore never committed.
    QSaveFile target(chosen);
    const bool saved = source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)
        && target.write(source.readAll()) == source.size() && target.commit();
    if (!saved)
        KWO_LOG(4) << "Zelq: voicemail " << m_Id << " could not be saved: " << target.errorString();
}

void TimelineEntryVoiceMail::voiceMailRead() { setRead(true); }

void TimelineEntryVoiceMail::voiceMailUnRead() { setRead(false); }

// The unread flag changes only when the reply arrives, so until then the entry shows its former
// state.
void TimelineEntryVoiceMail::setRead(bool read)
{
    Simulation::recordRequest(QStringLiteral("timeline.setVoicemailRead"),
                              {{QStringLiteral("id"), m_Id}, {QStringLiteral("read"), read}});
    const auto apply = [this, read] {
        // A refused change leaves the message as the server keeps it.
        Simulation::ServerCompletions* completions = Simulation::serverCompletions();
        if (completions && completions->takeFailure(QStringLiteral("voicemail"), QStringLiteral("setRead")).kind != 0) {
            KWO_LOG(3) << "Zelq: voicemail " << m_Id << " read state refused";
            return;
        }
        if (Simulation::AccountModel* account = Simulation::account())
            account->setVoicemailRead(m_Id, read);
        setNewComms(!read);
    };
    if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
        completions->enqueue(this, apply);
    else
        Simulation::later(0, this, apply);
}

qint64 TimelineEntryVoiceMail::playedSinceStart() const
{
    Simulation::Clock* clock = Simulation::clock();
    // Without a clock no time passes and the position stays where it was.
    return clock ? qMax<qint64>(0, clock->elapsed() - m_StartedAt) : 0;
}

void TimelineEntryVoiceMail::runUntilTheEnd()
{
    Simulation::Clock* clock = Simulation::clock();
    if (!clock)
        return;
    m_StartedAt = clock->elapsed();
    // A position at or past the end leaves 0, so the end step is due at once. The cap below keeps
    // a very long remainder within the int the clock takes.
    const qint64 left = qMax<qint64>(0, m_Duration - m_MediaPosition);
    m_EndStep = clock->scheduleUnscaled(int(qMin<qint64>(left, std::numeric_limits<int>::max())), this, [this] {
        // Zero means that no step is pending; resetting it keeps stopRunning() from cancelling a
        // step that has already run.
        m_EndStep = 0;
        if (!m_Playing)
            return;
        m_Playing = false;
        m_MediaPosition = m_Duration;
        emit mediaPositionChanged(m_Duration);
        emit playingChanged(false);
    });
}

void TimelineEntryVoiceMail::stopRunning()
{
    if (m_EndStep)
        if (Simulation::Clock* clock = Simulation::clock())
            clock->cancel(m_EndStep);
    m_EndStep = 0;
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
    // The extension comes from the resource: id "7" with a source ending in .pdf gives "7.pdf" in
    // the voicemail folder.
    const QString target = folder + QLatin1Char('/') + m_Id + QLatin1Char('.') + QFileInfo(resource).suffix();
    // Fetched anew each time: a file left from another account may hold another recording.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    // QFile::copy() doesn't overwrite, which is why an existing target has to be removed first.
    if (!QFile::copy(resource, target)) {
        KWO_LOG(4) << "Zelq: voicemail recording could not be fetched";
        return;
    }
    // Files copied out of Qt resources are read-only; the owner's write permission allows the copy
    // to be replaced at the next fetch.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    // Set only after a successful copy, since the other methods take a non-empty path to mean that
    // the media is there.
    m_MediaPath = target;
    emit mediaPathChanged();
}

} // namespace Models
} // namespace Zelq
