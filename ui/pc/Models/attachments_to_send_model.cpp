#include "Models/attachments_to_send_model.h"

#include <QFileInfo>

namespace Zelq {
namespace Models {

AttachmentsToSendModel::AttachmentsToSendModel(QObject* parent) : QAbstractListModel(parent) {}

int AttachmentsToSendModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Attachments.size();
}

QVariant AttachmentsToSendModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Attachment& attachment = m_Attachments.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FileNameRole:
        return attachment.fileName;
    case AbsoluteFilePathRole:
        return attachment.absoluteFilePath;
    case FileSizeRole:
        return attachment.fileSize;
    default:
        return QVariant();
    }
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
    const QFileInfo info(url.toLocalFile());
    const int row = m_Attachments.size();
    beginInsertRows(QModelIndex(), row, row);
    m_Attachments.append({info.fileName(), info.absoluteFilePath(), info.size()});
    endInsertRows();
}

void AttachmentsToSendModel::clear()
{
    if (m_Attachments.isEmpty())
        return;
    beginResetModel();
    m_Attachments.clear();
    endResetModel();
}

bool AttachmentsToSendModel::isFileTooLarge(const QUrl& url) const
{
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).size() > MaxFileSize;
}

} // namespace Models
} // namespace Zelq
