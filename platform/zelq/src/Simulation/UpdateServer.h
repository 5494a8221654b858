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
    };

    explicit UpdateServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // Keys: alreadyDownloaded, mandatory, automatic, byMenu, url, migration.
    void announceVersion(const QVariantMap& version);
    void noUpdate();
    void downloadProgress(qint64 done, qint64 total) { emit downloadProgressed(done, total); }
    void failDownload(bool mandatory) { emit downloadFailed(mandatory); }

signals:
    void versionAnnounced(const QVariantMap& version);
    void noUpdateAnnounced();
    void downloadProgressed(qint64 done, qint64 total);
    void downloadFailed(bool mandatory);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
