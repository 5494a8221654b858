/*
 * Turns the selected rows of a list of communication sessions into their contacts, as a string of
 * ids or as object pointers, and can select the top row itself. Both conversions walk
 * getSelection() and skip objects that are not sessions or have no contact. The lookup slot works
 * on the model and selection model directly, and it leaves the selection alone unless row 0 holds
 * a connected call.
 */
#include "Utils/active_selection_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QStringList>

namespace Utils {

namespace {
// Call state of a connected call.
constexpr int kCallConnected = 3;
} // namespace

ActiveSelectionHandler::ActiveSelectionHandler(QAbstractItemModel* model,
                                               QItemSelectionModel* selectionModel, QObject* parent)
    : SelectionHandlerBase(model, selectionModel, parent)
{
}

// Ids keep the order of getSelection(). Unlike in selectionAsContacts(), a contact with two
// selected sessions is listed twice, as in "7,7".
QString ActiveSelectionHandler::selectionAsString() const
{
    QStringList ids;
    for (QObject* object : getSelection()) {
        auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(object);
        if (!session)
            continue;
        if (Zelq::Contacts::IContact* contact = session->getContact())
            ids.append(QString::number(contact->getId()));
    }
    return ids.join(QLatin1Char(','));
}

bool ActiveSelectionHandler::isSelectable(const QModelIndex& index) const
{
    return index.data(ItemTypeRole).toInt() == SelectableItemType;
}

QList<QObject*> ActiveSelectionHandler::selectionAsContacts() const
{
    QList<QObject*> contacts;
    for (QObject* object : getSelection()) {
        auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(object);
        QObject* contact = session ? session->getContact() : nullptr;
        if (contact && !contacts.contains(contact))
            contacts.append(contact);
    }
    return contacts;
}

void ActiveSelectionHandler::activeSelectionSessionLookup()
{
    QAbstractItemModel* model = getModel();
    QItemSelectionModel* selectionModel = getSelectionModel();
    if (!model || !selectionModel)
        return;
    const QModelIndex first = model->index(0, 0);
    if (!first.isValid())
        return;
    auto* session =
        qobject_cast<Zelq::Controllers::CommunicationSession*>(first.data(ObjectRole).value<QObject*>());
    // The call pointer is tested before its state is read, so a session without a call ends here.
    if (!session || !session->callActive() || !session->getCall()
        || session->getCall()->getCallState() != kCallConnected)
        return;
    KWO_LOG(2) << "Found comm session to be selected!";
    // Toggling first makes the change signalled even when the row was selected already.
    selectionModel->select(first, QItemSelectionModel::Toggle);
    // Leaves this index as the whole selection, whether the toggle had just selected or deselected
    // it.
    selectionModel->select(first, QItemSelectionModel::ClearAndSelect);
}

} // namespace Utils
