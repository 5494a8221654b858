#include <Zelq/Controllers/ShareHandler.h>

#include "Simulation/Parts.h"

#include <QMetaEnum>

namespace Zelq {
namespace Controllers {

ShareHandler::ShareHandler(QObject* parent) : QObject(parent) {}

QString ShareHandler::enumToString(Error error)
{
    const char* key = QMetaEnum::fromType<Error>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QStringLiteral("Unknown");
}

void ShareHandler::startShare()
{
    Simulation::recordRequest(QStringLiteral("share.start"));
    m_Active = true;
}

void ShareHandler::stopShare()
{
    Simulation::recordRequest(QStringLiteral("share.stop"));
    m_Active = false;
}

void ShareHandler::stopOnError(Error error)
{
    m_Active = false;
    emit stoppedOnError(error);
}

} // namespace Controllers
} // namespace Zelq
