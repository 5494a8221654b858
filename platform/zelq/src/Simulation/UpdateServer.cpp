/*
 * Plays the update service as a small state machine over one Data value. An announced version sets
 * updateAvailable, progress reports move the download along, and startUpdater() either launches at
 * once or leaves updaterWaiting set for the completing progress report to pick up. Version checks
 * replay the last announcement or report that there is none. State is stored before the signals go
 * out, so directly connected slots read the new values.
 */
#include "Simulation/UpdateServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

UpdateServer::UpdateServer(QObject* parent) : Part(parent) {}

void UpdateServer::reset(const AccountModel& account)
{
    d = Data();
    const QJsonObject updates = account.section(QStringLiteral("updates")).toObject();
    // Without a numeric "channel" the value falls back to 4, no channel; entries of "channels" do
    // the same.
    d.currentChannel = updates.value(QStringLiteral("channel")).toInt(4);
    for (const QJsonValue& channel : updates.value(QStringLiteral("channels")).toArray())
        d.channels << channel.toObject().value(QStringLiteral("channel")).toInt(4);
}

void UpdateServer::setUpdateChannels(const QVariantList& channels)
{
    d.channels.clear();
    for (const QVariant& channel : channels)
        d.channels << channel.toInt();
    emit channelsChanged(d.channels);
}

void UpdateServer::setAutomaticUpdateAllowed(bool allowed)
{
    d.automaticUpdateAllowed = allowed;
    emit automaticUpdateAllowedChanged(allowed);
}

void UpdateServer::changeChannelOnAvailability(int channel)
{
    d.currentChannel = channel;
    emit channelChangedOnAvailability(channel);
}

void UpdateServer::announceVersion(const QVariantMap& version)
{
    d.updateAvailable = true;
    d.lastAnnounced = version;
    emit versionAnnounced(version);
}

void UpdateServer::noUpdate()
{
    d.updateAvailable = false;
    // A pending start is withdrawn too; otherwise a download completing later would launch the
    // updater with no version on offer.
    d.updaterWaiting = false;
    emit noUpdateAnnounced();
}

void UpdateServer::answerVersionCheck(bool byMenu)
{
    ++d.versionChecks;
    if (byMenu)
        ++d.versionChecksByMenu;
    // The flag decides, not lastAnnounced, which keeps its old content after noUpdate().
    if (!d.updateAvailable) {
        emit noUpdateAnnounced();
        return;
    }
    // Works on a copy, so the stored announcement keeps its own "byMenu" value for later checks.
    QVariantMap version = d.lastAnnounced;
    version.insert(QStringLiteral("byMenu"), byMenu);
    emit versionAnnounced(version);
}

void UpdateServer::downloadProgress(qint64 done, qint64 total)
{
    d.downloaded = done;
    d.downloadSize = total;
    emit downloadProgressed(done, total);
    // Zero is tested first, so a report of (0, 0) is a start and not a completion. For a size of
    // 100, (0, 100) starts, (50, 100) only reports progress and (100, 100) completes.
    if (done == 0) {
        emit downloadStarted();
    } else if (done >= total) {
        emit downloadCompleted();
        // launchUpdater() clears the flag, so a repeated final report does not start the updater a
        // second time.
        if (d.updaterWaiting)
            launchUpdater();
    }
}

void UpdateServer::failDownload(bool mandatory)
{
    // After a failure the client has to call startUpdater() again; a later successful download
    // alone does not launch.
    d.updaterWaiting = false;
    emit downloadFailed(mandatory);
}

bool UpdateServer::versionDownloaded() const
{
    if (!d.updateAvailable)
        return false;
    // The size test keeps the initial 0 of 0 from counting as a finished download.
    return d.lastAnnounced.value(QStringLiteral("alreadyDownloaded")).toBool()
           || (d.downloadSize > 0 && d.downloaded >= d.downloadSize);
}

void UpdateServer::startUpdater()
{
    if (!d.updateAvailable) {
        emit updaterStartFailed();
        return;
    }
    // With the version already present the updater starts now; otherwise only the wish is
    // recorded, and downloadProgress() acts on it.
    if (versionDownloaded())
        launchUpdater();
    else
        d.updaterWaiting = true;
}

void UpdateServer::launchUpdater()
{
    d.updaterWaiting = false;
    ++d.updaterStarts;
    emit updaterStarted(d.updaterArguments);
}

QVariantMap UpdateServer::snapshot() const
{
    return {{QStringLiteral("updateAvailable"), d.updateAvailable},
            {QStringLiteral("lastAnnounced"), d.lastAnnounced},
            {QStringLiteral("downloaded"), d.downloaded},
            {QStringLiteral("downloadSize"), d.downloadSize},
            {QStringLiteral("currentChannel"), d.currentChannel},
            {QStringLiteral("automaticUpdateAllowed"), d.automaticUpdateAllowed},
            {QStringLiteral("argumentsHandedOver"), d.argumentsHandedOver},
            {QStringLiteral("updaterArguments"), d.updaterArguments},
            {QStringLiteral("updaterStarts"), d.updaterStarts},
            {QStringLiteral("updaterWaiting"), d.updaterWaiting},
            {QStringLiteral("versionChecks"), d.versionChecks},
            {QStringLiteral("versionChecksByMenu"), d.versionChecksByMenu}};
}

} // namespace Simulation
} // namespace Zelq
