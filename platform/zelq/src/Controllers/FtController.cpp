/*
 * Keeps one model of file transfers per peer, keyed by the lower-cased jid, and checks file types
 * against the configured forbidden list. offerFile and sendFile add an incoming or outgoing
 * transfer to the peer's model and return its id, by which later previews and upload progress find
 * it again. Models are created on demand; holdFTModel and releaseFTModel count their users, and
 * the last release deletes a model that has no transfers.
 */
#include <Zelq/Controllers/FtController.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Utils/Utils.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Parts.h"

#include <QFileInfo>

namespace Zelq {
namespace Controllers {

namespace {
// "exe", ".exe" and "*.exe" name the same type.
QString normalised(QString entry)
{
    // Trimming comes first, so that a leading space does not hide the star or dot: " *.EXE"
    // becomes "exe". An entry of only stars and dots ends up empty.
    entry = entry.trimmed().toLower();
    while (entry.startsWith(QLatin1Char('*')) || entry.startsWith(QLatin1Char('.')))
        entry.remove(0, 1);
    return entry;
}
} // namespace

FtController::FtController(Configuration::Config* config, QObject* parent) : QObject(parent), m_Config(config)
{
    // The cloud service's word on the transfers of this controller's models.
    if (Simulation::ChatServer* server = Simulation::chatServer()) {
        // Connected only if the chat server exists when the controller is built. The transfer is
        // looked up by id at each signal, since it may have gone or belong to another controller;
        // an unknown id is ignored.
        connect(server, &Simulation::ChatServer::attachmentPreviewChanged, this,
                [this](const QString& id, const QUrl& picture, const QUrl& animation) {
                    if (Data::FTAdapter* ft = findTransfer(id))
                        ft->setPreview(picture, animation);
                });
        connect(server, &Simulation::ChatServer::attachmentUploadProgressed, this, [this](const QString& id, int percent) {
            if (Data::FTAdapter* ft = findTransfer(id))
                ft->setUploadProgress(percent);
        });
    }
}

QStringList FtController::forbiddenExtensions() const
{
    if (!m_Config)
        return {};
    const QVariant value = m_Config->value(Configuration::KForbiddenFileTypes);
    // The setting may be one comma-separated string or a list. A string has to be split here, as
    // toStringList would make it a single entry. "exe, .bat,*" gives "exe" and "bat"; the star is
    // left empty and dropped below.
    QStringList entries = value.type() == QVariant::String ? value.toString().split(QLatin1Char(','))
                                                           : value.toStringList();
    QStringList extensions;
    for (const QString& entry : qAsConst(entries)) {
        const QString extension = normalised(entry);
        if (!extension.isEmpty())
            extensions << extension;
    }
    return extensions;
}

bool FtController::isAcceptedFile(const QString& localPath) const
{
    // Every suffix counts, so "report.pdf.exe" is an executable.
    const QString suffix = QFileInfo(localPath).suffix().toLower();
    // A name without a suffix, such as "README", is accepted without reading the list. The list is
    // read from the configuration at each call, so a changed setting counts for the next file.
    return suffix.isEmpty() || !forbiddenExtensions().contains(suffix);
}

Models::FTModel* FtController::getCreateFTModel(const QString& jid)
{
    const QString key = jid.toLower();
    if (key.isEmpty())
        return nullptr;
    // Also true for an entry whose model is null, which is then replaced. The new model is a child
    // of the controller. This call takes no hold, so the pointer is good only until the last
    // holder releases an empty model.
    if (!m_Models.value(key))
        m_Models.insert(key, new Models::FTModel(this));
    return m_Models.value(key);
}

Models::FTModel* FtController::holdFTModel(const QString& jid)
{
    Models::FTModel* model = getCreateFTModel(jid);
    // An empty jid has no model and is not counted. The first hold starts from 0, the value
    // operator[] gives a new key.
    if (model)
        ++m_Holders[jid.toLower()];
    return model;
}

void FtController::releaseFTModel(const QString& jid)
{
    const QString key = jid.toLower();
    auto holders = m_Holders.find(key);
    // A release without a matching hold changes nothing.
    if (holders == m_Holders.end())
        return;
    // After two holds the first release leaves 1 and returns; the second reaches 0 and goes on.
    if (--holders.value() > 0)
        return;
    m_Holders.erase(holders);
    // Transfers stay listed for the peer's next conversation.
    const QPointer<Models::FTModel> model = m_Models.value(key);
    if (model && model->rowCount() > 0)
        return;
    // Taken out of the table before it is deleted, so no lookup can meet a model on its way out.
    m_Models.remove(key);
    delete model;
}

QString FtController::offerFile(const QString& from, const QString& fileName, qint64 size)
{
    Models::FTModel* model = getCreateFTModel(from);
    if (!model)
        return QString();
    Data::FTAdapter::Values transfer;
    // Offers and sent files draw on the same counter, which keeps their ids apart across all
    // models searched by findTransfer.
    transfer.id = QStringLiteral("ft-%1").arg(m_NextId++);
    transfer.senderJid = from;
    transfer.remoteParty = from;
    // A remote name never carries a path into the user's folders.
    transfer.fileName = Data::FTAdapter::baseName(fileName);
    transfer.size = size;
    // One millisecond after now: newer than a message that came with it.
    transfer.time = Utils::now().addMSecs(1).toUTC();
    transfer.direction = Data::FTAdapter::IncomingDirection;
    transfer.state = Data::FTAdapter::SAskingUser;
    model->addTransfer(transfer, true);
    return transfer.id;
}

QString FtController::sendFile(const QString& to, const QString& ownJid, const QString& localPath)
{
    Models::FTModel* model = getCreateFTModel(to);
    if (!model)
        return QString();
    const QFileInfo file(localPath);
    Data::FTAdapter::Values transfer;
    transfer.id = QStringLiteral("ft-%1").arg(m_NextId++);
    // The sender is the user, but the model is the one of the peer in remoteParty, so both
    // directions of a conversation are listed together.
    transfer.senderJid = ownJid;
    transfer.remoteParty = to;
    transfer.fileName = file.fileName();
    transfer.size = file.size();
    transfer.time = Utils::now().toUTC();
    transfer.direction = Data::FTAdapter::OutgoingDirection;
    transfer.state = Data::FTAdapter::SBegin;
    transfer.localFilePath = localPath;
    model->addTransfer(transfer, false);
    return transfer.id;
}

Data::FTAdapter* FtController::findTransfer(const QString& id) const
{
    // Searches the models one by one, as an id does not tell its peer. Null entries are skipped.
    for (const QPointer<Models::FTModel>& model : m_Models)
        if (Data::FTAdapter* ft = model ? model->getFt(id) : nullptr)
            return ft;
    return nullptr;
}

Models::FTModel* FtController::modelOfTransfer(const QString& id) const
{
    for (const QPointer<Models::FTModel>& model : m_Models)
        if (model && model->getFt(id))
            return model;
    return nullptr;
}

} // namespace Controllers
} // namespace Zelq
