#pragma once

#include <QAbstractListModel>
#include <QUrl>
#include <QVector>

namespace Zelq {
namespace Models {

// The files queued for the next message of a conversation.
class AttachmentsToSendModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { FileNameRole = Qt::UserRole + 1, AbsoluteFilePathRole, FileSizeRole };

    explicit AttachmentsToSendModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends the URL's local file; other URLs are ignored.
    Q_INVOKABLE void addAttachment(const QUrl& url);
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool isFileTooLarge(const QUrl& url) const;
    Q_INVOKABLE int getMaxFileSizeMb() const { return MaxFileSizeMb; }

    static constexpr int MaxFileSizeMb = 2048;
    static constexpr qint64 MaxFileSize = qint64(MaxFileSizeMb) * 1024 * 1024;

private:
    struct Attachment {
        QString fileName;
        QString absoluteFilePath;
        qint64 fileSize;
    };
    QVector<Attachment> m_Attachments;
};

} // namespace Models
} // namespace Zelq
