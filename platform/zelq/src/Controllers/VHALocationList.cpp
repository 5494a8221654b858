/*
 * Exposes the locations to Qt views as a flat list and owns those appended to it. Rows follow the
 * order of append, and each change is bracketed by the begin and end calls that views rely on.
 * Removal takes the row out at once but leaves the object alive until the event loop deletes it.
 */
#include <Zelq/Controllers/VHALocationList.h>

#include <Zelq/Controllers/VHALocation.h>

namespace Zelq {
namespace Controllers {

VHALocationList::VHALocationList(QObject* parent) : QAbstractListModel(parent) {}

QList<VHALocation*> VHALocationList::getLocations() const { return m_Locations; }

// A row out of range gives null, since QList::value falls back to a default-constructed pointer.
VHALocation* VHALocationList::getLocation(int row) const { return m_Locations.value(row); }

int VHALocationList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Locations.size(); }

QVariant VHALocationList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    VHALocation* location = m_Locations.at(index.row());
    switch (role) {
    case LocationRole: return QVariant::fromValue<QObject*>(location);
    case Qt::DisplayRole: return location->getPhoneNumber();
    default: return QVariant();
    }
}

QHash<int, QByteArray> VHALocationList::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {LocationRole, "location"}};
}

void VHALocationList::append(VHALocation* location)
{
    beginInsertRows(QModelIndex(), m_Locations.size(), m_Locations.size());
    // The new parent gives the list ownership and completes the chain that VHALocation::setActive
    // climbs to reach the controller.
    location->setParent(this);
    m_Locations.append(location);
    endInsertRows();
}

void VHALocationList::remove(VHALocation* location)
{
    const int row = m_Locations.indexOf(location);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Locations.removeAt(row);
    endRemoveRows();
    // Whoever is being told of the removal may still hold it.
    location->deleteLater();
}

} // namespace Controllers
} // namespace Zelq
