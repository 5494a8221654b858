#pragma once

#include "Simulation/Part.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The update server: what version it announces and how a download goes.
class UpdateServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        bool updateAvailable = false;
        QVariantMap lastAnnounced;
        // The download's progress as last reported.
        qint64 downloaded = 0;
        qint64 downloadSize = 0;
        // Update channels offered (VersionUpdateData::UpdateChannel values) and the one in use;
        // 4 is no channel.
        QList<int> channels;
        int currentChannel = 4;
        // The service allows automatic updates.
        bool automaticUpdateAllowed = true;
        // The argument text the client last handed over for the updater, if it did.
        bool argumentsHandedOver = false;
        QString updaterArguments;
        // How often the updater was started on a downloaded version.
        int updaterStarts = 0;
        // The client went ahead while the version was still downloading: the updater starts
        // once the download completes.
        bool updaterWaiting = false;
        // The client's version checks, and how many of them the user asked for.
        int versionChecks = 0;
        int versionChecksByMenu = 0;
    };

    explicit UpdateServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    // The client asked for another channel.
    void setCurrentChannel(int channel) { d.currentChannel = channel; }
    // The server moves the client to another channel because the chosen one is not available.
    void changeChannelOnAvailability(int channel);
    // The client hands over the arguments for the updater.
    void setUpdaterArguments(const QString& arguments)
    {
        d.argumentsHandedOver = true;
        d.updaterArguments = arguments;
    }
    // The client goes ahead with the update: the updater starts on the downloaded version with
    // the arguments handed over, or once the download completes; without an announced version
    // it cannot start.
    void startUpdater();
    // An announced version whose installer is on the computer.
    bool versionDownloaded() const;
    // The client asks whether a newer version exists (byMenu: the user asked): the answer is
    // the version announced last, as asked from the menu, or that there is none.
    void answerVersionCheck(bool byMenu);

public slots:
    // The control operations of the update server (scripts: "updates.<op>").
    // Keys: alreadyDownloaded, mandatory, automatic, byMenu, url, migration (missing flags
    // are false).
    void announceVersion(const QVariantMap& version);
    void noUpdate();
    // Started at 0, complete once done reaches total.
    void downloadProgress(qint64 done, qint64 total);
    void failDownload(bool mandatory);
    // Whether the service allows automatic updates; the session's version-update handler follows.
    void setAutomaticUpdateAllowed(bool allowed);
    // The update channels offered (VersionUpdateData::UpdateChannel values); the session's
    // version-update handler follows them.
    void setUpdateChannels(const QVariantList& channels);

signals:
    void versionAnnounced(const QVariantMap& version);
    void noUpdateAnnounced();
    void downloadProgressed(qint64 done, qint64 total);
    void downloadStarted();
    void downloadCompleted();
    void downloadFailed(bool mandatory);
    void channelsChanged(const QList<int>& channels);
    void automaticUpdateAllowedChanged(bool allowed);
    void channelChangedOnAvailability(int channel);
    void updaterStarted(const QString& arguments);
    void updaterStartFailed();

private:
    void launchUpdater();

    Data d;
};

} // namespace Simulation
} // namespace Zelq
