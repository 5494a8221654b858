#include "Models/recent_numbers_model.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Models {

RecentNumbersModel::RecentNumbersModel(Zelq::Sessions::SessionManagerBase* session,
                                       Zelq::Contacts::Contacts* contacts, QObject* parent)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Contacts(contacts)
{
}

RecentNumbersModel::~RecentNumbersModel() = default;

int RecentNumbersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Numbers.size();
}

QVariant RecentNumbersModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != Qt::DisplayRole)
        return QVariant();
    return m_Numbers.at(index.row());
}

QHash<int, QByteArray> RecentNumbersModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}};
}

void RecentNumbersModel::addOwnPresenceTransferNumber(const QString& number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return;
    const int known = m_Numbers.indexOf(trimmed);
    if (known == 0)
        return;
    if (known > 0) {
        beginMoveRows(QModelIndex(), known, known, QModelIndex(), 0);
        m_Numbers.move(known, 0);
        endMoveRows();
        return;
    }
    if (m_Numbers.size() >= kMaxNumbers) {
        beginRemoveRows(QModelIndex(), kMaxNumbers - 1, m_Numbers.size() - 1);
        m_Numbers.erase(m_Numbers.begin() + kMaxNumbers - 1, m_Numbers.end());
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_Numbers.prepend(trimmed);
    endInsertRows();
}

} // namespace Models
