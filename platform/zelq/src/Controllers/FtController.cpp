#include <Zelq/Controllers/FtController.h>

#include <Zelq/Models/FTModel.h>
#include <Zelq/Simulation/Clock.h>

#include "Simulation/Parts.h"

#include <QFileInfo>

namespace Zelq {
namespace Controllers {

FtController::FtController(QObject* parent) : QObject(parent) {}

Models::FTModel* FtController::getCreateFTModel(const QString& jid)
{
    const QString key = jid.toLower();
    if (key.isEmpty())
        return nullptr;
    if (!m_Models.value(key))
        m_Models.insert(key, new Models::FTModel(this));
    return m_Models.value(key);
}

QString FtController::offerFile(const QString& from, const QString& fileName, qint64 size)
{
    Models::FTModel* model = getCreateFTModel(from);
    if (!model)
        return QString();
    Models::FTModel::Transfer transfer;
    transfer.id = QStringLiteral("ft-%1").arg(m_NextId++);
    // A remote name never carries a path into the user's folders.
    transfer.fileName = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    transfer.size = size;
    Simulation::Clock* clock = Simulation::clock();
    // One millisecond after now: newer than a message that came with it.
    transfer.time = (clock ? clock->now() : QDateTime::currentDateTime()).addMSecs(1);
    model->addTransfer(transfer);
    return transfer.id;
}

} // namespace Controllers
} // namespace Zelq
