/*
 * Presents the simultaneous ring details to views as a flat list, giving each row as an object or
 * as its number text. append makes the list the owner of a detail, and remove takes the row out
 * and has the detail deleted later. Both wrap the change in the model's begin and end calls, which
 * attached views need to stay in step.
 */
#include <Zelq/Controllers/SimultaneousRingDetailList.h>

#include <Zelq/Controllers/SimultaneousRingDetail.h>

namespace Zelq {
namespace Controllers {

SimultaneousRingDetailList::SimultaneousRingDetailList(QObject* parent) : QAbstractListModel(parent) {}

QList<SimultaneousRingDetail*> SimultaneousRingDetailList::getDetailList() const { return m_Details; }

int SimultaneousRingDetailList::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : m_Details.size();
}

QVariant SimultaneousRingDetailList::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes, those of another model and rows out of range, so the at call below
    // stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    SimultaneousRingDetail* detail = m_Details.at(index.row());
    switch (role) {
    case DetailRole: return QVariant::fromValue<QObject*>(detail);
    case Qt::DisplayRole: return detail->getPhoneNumber();
    default: return QVariant();
    }
}

QHash<int, QByteArray> SimultaneousRingDetailList::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {DetailRole, "detail"}};
}

void SimultaneousRingDetailList::append(SimultaneousRingDetail* detail)
{
    // The first and last new row are both the current size: with three details, the new one
    // becomes row 3.
    beginInsertRows(QModelIndex(), m_Details.size(), m_Details.size());
    detail->setParent(this);
    m_Details.append(detail);
    endInsertRows();
}

void SimultaneousRingDetailList::remove(SimultaneousRingDetail* detail)
{
    const int row = m_Details.indexOf(detail);
    // A detail that is not listed is left alone and not deleted, so removing the same one twice
    // has no further effect.
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Details.removeAt(row);
    endRemoveRows();
    // Whoever is being told of the removal may still hold it.
    detail->deleteLater();
}

} // namespace Controllers
} // namespace Zelq
