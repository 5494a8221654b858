#include "Models/error_info_model.h"

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Models {

ErrorInfoModel::ErrorInfoModel(Zelq::Sessions::SessionManagerBase* session, int kind,
                               QObject* parent)
    : QAbstractListModel(parent), m_Session(session), m_Kind(kind)
{
}

int ErrorInfoModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Items.size();
}

QVariant ErrorInfoModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Item& item = m_Items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return item.text;
    case IsErrorRole:
        return item.isError;
    case IdRole:
        return item.id;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ErrorInfoModel::roleNames() const
{
    return {{TextRole, "text"}, {IsErrorRole, "isError"}, {IdRole, "itemId"}};
}

int ErrorInfoModel::rowOf(int id) const
{
    for (int row = 0; row < m_Items.size(); ++row) {
        if (m_Items.at(row).id == id)
            return row;
    }
    return -1;
}

void ErrorInfoModel::setItem(int id, const QString& text, bool isError)
{
    const int row = rowOf(id);
    if (row >= 0) {
        m_Items[row].text = text;
        m_Items[row].isError = isError;
        emit dataChanged(index(row), index(row));
        return;
    }
    beginInsertRows(QModelIndex(), m_Items.size(), m_Items.size());
    m_Items.append({id, text, isError});
    endInsertRows();
    emit countChanged();
}

void ErrorInfoModel::removeItem(int id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Items.remove(row);
    endRemoveRows();
    emit countChanged();
}

void ErrorInfoModel::clear()
{
    if (m_Items.isEmpty())
        return;
    beginResetModel();
    m_Items.clear();
    endResetModel();
    emit countChanged();
}

} // namespace Models
