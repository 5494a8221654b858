/*
 * Keeps an ordered list of local files and gives a view each one's name, absolute path and size.
 * Additions go to the end and removals go by row, each between the begin and end calls that keep
 * attached views in step. The size limit is a separate query that addAttachment does not make, so
 * a caller has to ask it first.
 */
#include "Models/attachments_to_send_model.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Models {

AttachmentsToSendModel::AttachmentsToSendModel(QObject* parent) : QAbstractListModel(parent) {}

int AttachmentsToSendModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_AttachmentsFileInfos.count();
}

QVariant AttachmentsToSendModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    GUARD_RETURN_VALUE(row >= 0 && row < m_AttachmentsFileInfos.count(), QVariant());
    const QFileInfo& info = m_AttachmentsFileInfos.at(row);
    switch (role) {
    case FileNameRole:
        return info.fileName();
    case AbsoluteFilePathRole:
        return info.absoluteFilePath();
    case FileSizeRole:
        return info.size();
    default:
        break;
    }
    GUARD_RETURN_VALUE(false, QVariant());
    return QVariant();
}

QHash<int, QByteArray> AttachmentsToSendModel::roleNames() const
{
    return {{FileNameRole, "fileName"},
            {AbsoluteFilePathRole, "absoluteFilePath"},
            {FileSizeRole, "fileSize"}};
}

void AttachmentsToSendModel::addAttachment(const QUrl& url)
{
    if (!url.isLocalFile())
        return;
    const int row = m_AttachmentsFileInfos.count();
    // The new row's number is the count before the append: with two files queued, row 2 is
    // announced.
    beginInsertRows(QModelIndex(), row, row);
    m_AttachmentsFileInfos.append(QFileInfo(url.toLocalFile()));
    endInsertRows();
}

void AttachmentsToSendModel::removeAttachment(int index)
{
    if (index < 0 || index >= m_AttachmentsFileInfos.count())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_AttachmentsFileInfos.removeAt(index);
    endRemoveRows();
}

void AttachmentsToSendModel::clear()
{
    // Clearing an empty list returns early, so views are not reset for nothing.
    if (m_AttachmentsFileInfos.isEmpty())
        return;
    beginResetModel();
    m_AttachmentsFileInfos.clear();
    endResetModel();
}

bool AttachmentsToSendModel::isFileTooLarge(const QUrl& url) const
{
    // The limit is 2048 * 1024 * 1024 = 2147483648 bytes, and a file of exactly that size still
    // passes.
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).size() > MaxFileSize;
}

} // namespace Models
} // namespace Zelq
