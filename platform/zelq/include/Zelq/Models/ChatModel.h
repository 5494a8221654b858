#pragma once

#include <QAbstractListModel>
#include <QString>

namespace Zelq {
namespace Models {

// The messages of one conversation of the account's chat store, one row each, oldest
// first. Rows read the store directly, so a long history costs no per-row objects.
class ChatModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        SenderRole = 290,
        LocalTimeRole = 291,
        UtcTimeRole = 292,
        DirectionRole = 295, // 0 incoming, 1 outgoing
        IdRole = 299,
        ParentIdRole = 305,
        IsReplyRole = 306,
        TextRole = 319,
        SendFailedRole = 330,
    };
    Q_ENUM(Role)

    // Without a conversation: no rows.
    explicit ChatModel(QObject* parent = nullptr);
    ChatModel(const QString& conversation, QObject* parent);

    QString conversation() const { return m_Conversation; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void appended(const QString& conversation);
    void failed(const QString& conversation, const QString& messageId);

    QString m_Conversation;
    int m_Rows = 0;
};

} // namespace Models
} // namespace Zelq
