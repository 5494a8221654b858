#pragma once

#include "Simulation/Part.h"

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
    };

    explicit UpdateServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    // Keys: alreadyDownloaded, mandatory, automatic, byMenu, url, migration.
    void announceVersion(const QVariantMap& version);
    void noUpdate();
    // Started at 0, complete once done reaches total.
    void downloadProgress(qint64 done, qint64 total);
    void failDownload(bool mandatory) { emit downloadFailed(mandatory); }

signals:
    void versionAnnounced(const QVariantMap& version);
    void noUpdateAnnounced();
    void downloadProgressed(qint64 done, qint64 total);
    void downloadStarted();
    void downloadCompleted();
    void downloadFailed(bool mandatory);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
