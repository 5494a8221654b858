#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Models {
class FTModel;
}
namespace Controllers {

// The session's file transfers, one model per peer.
class FtController : public QObject
{
    Q_OBJECT
public:
    explicit FtController(QObject* parent = nullptr);

    // The transfers with that peer (JID, letter case ignored); made when missing, owned here.
    Models::FTModel* getCreateFTModel(const QString& jid);

    // Simulation: the peer offers a file; returns the transfer's id.
    QString offerFile(const QString& from, const QString& fileName, qint64 size);

private:
    QHash<QString, QPointer<Models::FTModel>> m_Models;
    int m_NextId = 1;
};

} // namespace Controllers
} // namespace Zelq
