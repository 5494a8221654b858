/*
 * Keeps one presence object per id and creates it when the id turns up in a followed model.
 * addModel() takes the rows already there and those inserted later; getPresence() only looks up
 * and gives null for an unknown id.
 */
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>

#include <QAbstractItemModel>
#include <QPointer>

namespace Zelq {
namespace Presence {

namespace {

// Marks a model whose rows are followed; goes with the handler or the model.
class ModelFollower : public QObject
{
public:
    ModelFollower(QAbstractItemModel* model, QObject* parent) : QObject(parent), m_Model(model)
    {
        connect(model, &QObject::destroyed, this, &QObject::deleteLater);
    }
    QAbstractItemModel* model() const { return m_Model; }

private:
    // Null once the model is destroyed, so a new model at the same address is not taken for a
    // known one while this follower awaits its deletion.
    QPointer<QAbstractItemModel> m_Model;
};
} // namespace

PresenceOnDemandHandler::PresenceOnDemandHandler(QObject* parent) : QObject(parent) {}

PresenceData* PresenceOnDemandHandler::getPresence(const QString& id) const
{
    return m_Presences.value(id).data();
}

void PresenceOnDemandHandler::addModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    for (QObject* child : children())
        if (const auto* known = dynamic_cast<ModelFollower*>(child); known && known->model() == model)
            return;
    auto* follower = new ModelFollower(model, this);
    const auto followRows = [this, model](int first, int last) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex index = model->index(row, 0);
            const auto* contact = qobject_cast<const Contacts::IContact*>(index.data(Contacts::ContactListModel::ContactRole).value<QObject*>());
            // A row without a contact is followed by its display text.
            follow(contact ? contact->getJid() : index.data().toString());
        }
    };
    // Search results arrive after the model is handed over.
    connect(model, &QAbstractItemModel::rowsInserted, follower,
            [followRows](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    followRows(first, last);
            });
    // An empty model gives a last row of -1, and the loop does not run.
    followRows(0, model->rowCount() - 1);
}

void PresenceOnDemandHandler::follow(const QString& id)
{
    // Looks at the pointer, not the key: an id whose object was deleted gets a new one.
    if (id.isEmpty() || m_Presences.value(id))
        return;
    m_Presences.insert(id, new PresenceData(this));
}

} // namespace Presence
} // namespace Zelq
