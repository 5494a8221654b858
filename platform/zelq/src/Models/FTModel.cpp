#include <Zelq/Models/FTModel.h>

namespace Zelq {
namespace Models {

FTModel::FTModel(QObject* parent) : QAbstractListModel(parent) {}

int FTModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Transfers.size(); }

QVariant FTModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_Transfers.size())
        return {};
    const Transfer& t = m_Transfers.at(index.row());
    switch (role) {
    case TimeRole:
        return t.time;
    case DirectionRole:
        return int(t.direction);
    case IdRole:
        return t.id;
    case Qt::DisplayRole:
    case FileNameRole:
        return t.fileName;
    case FileSizeRole:
        return t.size;
    case FtStateRole:
        return int(t.state);
    default:
        return {};
    }
}

QHash<int, QByteArray> FTModel::roleNames() const
{
    return {{TimeRole, "time"},         {DirectionRole, "direction"}, {IdRole, "id"},
            {FileNameRole, "fileName"}, {FileSizeRole, "fileSize"},   {FtStateRole, "ftState"}};
}

void FTModel::addTransfer(const Transfer& transfer)
{
    beginInsertRows(QModelIndex(), m_Transfers.size(), m_Transfers.size());
    m_Transfers.append(transfer);
    endInsertRows();
}

} // namespace Models
} // namespace Zelq
