#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>

#include <QAbstractItemModel>

namespace Zelq {
namespace Presence {

PresenceOnDemandHandler::PresenceOnDemandHandler(QObject* parent) : QObject(parent) {}

PresenceData* PresenceOnDemandHandler::getPresence(const QString& id) const
{
    return m_Presences.value(id).data();
}

void PresenceOnDemandHandler::addModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row)
        follow(model->index(row, 0).data().toString());
}

void PresenceOnDemandHandler::follow(const QString& id)
{
    if (id.isEmpty() || m_Presences.value(id))
        return;
    m_Presences.insert(id, new PresenceData(this));
}

} // namespace Presence
} // namespace Zelq
