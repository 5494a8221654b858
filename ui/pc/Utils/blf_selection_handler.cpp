/*
 * Supplies the selection base class with the text a drag carries and the rule for which rows can
 * be selected. Selected objects that are not contacts are left out: contacts 12 and 15 give
 * "12,15".
 */
#include "Utils/blf_selection_handler.h"

#include <Zelq/Contacts/IContact.h>

#include <QStringList>

namespace Utils {

BlfSelectionHandler::BlfSelectionHandler(QAbstractItemModel* selectionHelper, QItemSelectionModel* selectionModel,
                                         QObject* parent)
    : SelectionHandlerBase(selectionHelper, selectionModel, parent)
{
}

QString BlfSelectionHandler::selectionAsString() const
{
    QStringList ids;
    for (QObject* object : getSelection())
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object))
            ids.append(QString::number(contact->getId()));
    return ids.join(QLatin1Char(','));
}

bool BlfSelectionHandler::isSelectable(const QModelIndex& index) const
{
    // A row without this role reads as 0 and so cannot be selected.
    return index.data(ItemTypeRole).toInt() == SelectableItemType;
}

} // namespace Utils
