#pragma once

#include <QAbstractListModel>
#include <QFileInfo>
#include <QList>
#include <QUrl>

namespace Zelq {
namespace Models {

// The files queued for the next message of a conversation.
class AttachmentsToSendModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { FileSizeRole = 318, FileNameRole = 342, AbsoluteFilePathRole = 343 };

    explicit AttachmentsToSendModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends the URL's local file; other URLs are ignored, so no empty path goes out.
    Q_INVOKABLE void addAttachment(const QUrl& url);
    // An index outside the list changes nothing.
    Q_INVOKABLE void removeAttachment(int index);
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool isFileTooLarge(const QUrl& url) const;
    Q_INVOKABLE int getMaxFileSizeMb() const { return MaxFileSizeMb; }

    static constexpr int MaxFileSizeMb = 2048;
    static constexpr qint64 MaxFileSize = qint64(MaxFileSizeMb) * 1024 * 1024;

private:
    QList<QFileInfo> m_AttachmentsFileInfos;
};

} // namespace Models
} // namespace Zelq
