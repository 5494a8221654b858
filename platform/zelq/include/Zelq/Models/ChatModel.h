#pragma once

#include <Zelq/Data/Message/Data.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Zelq {
namespace Models {

// The loaded messages of one conversation of the account's chat store, one row each, oldest
// first. The newest messages are always loaded; older ones come a page at a time. Rows read
// the store directly, so a long history costs no per-row objects.
class ChatModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QDateTime lastMessageReceived READ getLastMessageReceived NOTIFY lastMessageReceivedChanged)
    Q_PROPERTY(int unreadMessageCount READ getUnreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(bool loadingMoreHistory READ isLoadingMoreHistory NOTIFY loadingMoreHistoryChanged)
    Q_PROPERTY(QString messageIdToShow READ getMessageIdToShow WRITE setMessageIdToShow NOTIFY messageIdToShowChanged)
    // The cloud service prepares a conversation's messages before they can be shown.
    Q_PROPERTY(bool processingMessages READ isProcessingMessages NOTIFY processingMessagesChanged)
public:
    enum Role {
        SenderRole = 290,
        LocalTimeRole = 291,
        UtcTimeRole = 292, // time spec UTC
        DirectionRole = 295, // Direction
        IdRole = 299,
        UnsupportedFeatureRole = 303,
        EncryptedRole = 304, // content not decrypted yet
        ParentIdRole = 305,
        IsReplyRole = 306,
        HasSharedContentRole = 307,
        IsRootRole = 308, // another message of the conversation replies to this one
        IsFlaggedRole = 309,
        TransferRole = 313, // the attached transfer object; null for chat messages
        IsEditedRole = 314,
        TextRole = 319,
        SendFailedRole = 330,
    };
    Q_ENUM(Role)
    // The opposite of a file transfer's direction, where 1 is the user's own.
    enum Direction { Own = 0, Incoming = 1 };
    Q_ENUM(Direction)
    // Messages loaded at start and by one history page.
    static constexpr int KHistoryPage = 50;

    // Without a conversation: no rows.
    explicit ChatModel(QObject* parent = nullptr);
    ChatModel(const QString& conversation, QObject* parent);

    QString conversation() const { return m_Conversation; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The loaded messages, oldest first.
    QList<Data::Message::Data> getMessages() const;
    bool isLastMessageLoaded() const;
    bool isLoadingMoreHistory() const { return m_LoadingMoreHistory; }
    bool isProcessingMessages() const { return m_ProcessingMessages; }
    void setProcessingMessages(bool processing);
    // Asks the server for `pages` pages of messages older than messageId (empty: older than
    // the oldest loaded). The rows come after the server round trip, bracketed by
    // loadingMoreHistoryChanged(true) and (false). Ignored while a request runs.
    void requestHistory(const QString& messageId, int pages);
    // The view shows the messages first..last. Scrolling back onto the oldest loaded message
    // loads the page before it from the local store; true when rows were added.
    bool reportVisibleRange(const QString& first, const QString& last, bool loadBackward);

    QString getMessageIdToShow() const { return m_MessageIdToShow; }
    // A stored message that is not loaded yet is loaded with everything newer.
    void setMessageIdToShow(const QString& messageId);

    // The UTC time up to which the user has read; null when nothing is read.
    QDateTime getReadMarkerTime() const;
    // The user has seen the messages up to time (any time spec).
    void markRead(const QDateTime& time);
    // Incoming messages of the conversation after the read marker, loaded or not.
    int getUnreadMessageCount() const;
    // UTC time of the newest incoming message; null when there is none.
    QDateTime getLastMessageReceived() const;

public slots:
    // Deletes the conversation's stored messages; every model on it resets.
    void deleteHistory();

signals:
    void messageAdded(const Zelq::Data::Message::Data& message);
    void loadingMoreHistoryChanged(bool loading);
    void messageIdToShowChanged();
    void showAddUsersInfo();
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();
    void processingMessagesChanged();

private:
    void appended(const QString& conversation);
    void cleared(const QString& conversation);
    void changed(const QString& conversation, const QString& messageId);
    void removing(const QString& conversation, int storeIndex);
    void removed(const QString& conversation, int storeIndex);
    void failed(const QString& conversation, const QString& messageId);
    bool isMine(const QString& conversation) const;
    // Loads stored messages from index first on (before the loaded ones).
    bool loadFrom(int first);
    // Unread messages and the newest incoming one, over the whole conversation.
    void tally(int* unread, QDateTime* lastReceived) const;
    void recount();
    // Stores the counts and signals those that changed.
    void setCounts(int unread, const QDateTime& lastReceived);
    Data::Message::Data messageAt(int storeIndex) const;

    QString m_Conversation;
    int m_First = 0; // store index of row 0
    int m_Rows = 0;
    bool m_LoadingMoreHistory = false;
    bool m_Removing = false;
    bool m_ProcessingMessages = false;
    QString m_MessageIdToShow;
    int m_Unread = 0;
    QDateTime m_LastReceived;
};

} // namespace Models
} // namespace Zelq
