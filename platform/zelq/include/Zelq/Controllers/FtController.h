#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Data {
class FTAdapter;
}
namespace Models {
class FTModel;
}
namespace Controllers {

// The session's file transfers: which files may be sent, and the transfers, one model per peer.
class FtController : public QObject
{
    Q_OBJECT
public:
    explicit FtController(Configuration::Config* config, QObject* parent = nullptr);

    // False when the file's extension is one that configuration 212 forbids (letter case
    // ignored); a file without extension is accepted.
    bool isAcceptedFile(const QString& localPath) const;
    // The forbidden extensions as configured, lower case, without dots.
    QStringList forbiddenExtensions() const;

    // The transfers with that peer (JID, letter case ignored); made when missing, owned here.
    Models::FTModel* getCreateFTModel(const QString& jid);
    // The same, for a conversation that shows it until it calls releaseFTModel: once no
    // conversation holds it, a model without transfers goes, so closed conversations with
    // peers who never sent a file leave nothing behind.
    Models::FTModel* holdFTModel(const QString& jid);
    void releaseFTModel(const QString& jid);

    // Simulation: the peer offers a file; returns the transfer's id.
    QString offerFile(const QString& from, const QString& fileName, qint64 size);
    // The user sends the local file to the peer; it waits for the peer's answer. Returns the
    // transfer's id.
    QString sendFile(const QString& to, const QString& ownJid, const QString& localPath);
    // The transfer with that id in any peer's model; null when there is none.
    Data::FTAdapter* findTransfer(const QString& id) const;
    // The model that holds the transfer with that id; null when there is none.
    Models::FTModel* modelOfTransfer(const QString& id) const;

private:
    QPointer<Configuration::Config> m_Config;
    QHash<QString, QPointer<Models::FTModel>> m_Models;
    // How many conversations hold each peer's model (lower-case JID).
    QHash<QString, int> m_Holders;
    int m_NextId = 1;
};

} // namespace Controllers
} // namespace Zelq
