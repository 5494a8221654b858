#pragma once

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Data/Message/Data.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class FTAdapter;
}
namespace Models {
class ChatModel;
class CommsSessionParticipants;
class FTModel;
} // namespace Models
} // namespace Zelq

namespace Models {
namespace Chat {

class ChatInfoModel;

// The chat history of one conversation as one flat list: the chat's messages (C rows), then
// the information lines with the new-messages banner last (I rows), then the file transfers
// (F rows). Order by time comes from the sorted proxy over it.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString typingNotification READ getTypingNotification NOTIFY typingNotificationChanged)
    Q_PROPERTY(QDateTime lastMessageReceived READ getLastMessageReceived NOTIFY lastMessageReceivedChanged)
    Q_PROPERTY(int unreadMessageCount READ getUnreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(int maxMessageLength READ getMaxMessageLength CONSTANT)
    Q_PROPERTY(bool loadingMoreHistory READ isLoadingMoreHistory NOTIFY loadingMoreHistoryChanged)
    Q_PROPERTY(QString messageIdToShow READ getMessageIdToShow WRITE setMessageIdToShow RESET
                   resetMessageIdToShow NOTIFY messageIdToShowChanged)
public:
    // The numbers the sources and the chat views share.
    enum Roles {
        AvatarIdRole = 260,
        SenderRole = 290,
        LocalTimeRole = 291,
        TimeRole = 292, // UTC
        DateRole = 294,
        DirectionRole = 295,
        IdRole = 299,
        UnsupportedFeatureMessageRole = 303,
        EncryptedRole = 304,
        ParentIdRole = 305,
        IsReplyRole = 306,
        HasSharedContentRole = 307,
        IsRootRole = 308,
        IsFlaggedRole = 309,
        IsEditedRole = 314,
        TextRole = 319,
        ItemTypeRole = 323,
        ContactRole = 333,
    };
    Q_ENUM(Roles)
    enum ItemType {
        TypeChatMessage = 0,
        TypeInfoMessage = 1,
        TypeFileTransfer = 2,
        TypeNewMessagesBanner = 3,
    };
    Q_ENUM(ItemType)

    MessageModel(Zelq::Models::ChatModel* chatModel, Zelq::Models::FTModel* ftModel,
                 Zelq::Controllers::CommunicationSession* session,
                 Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString getTypingNotification() const { return m_TypingNotification; }
    QDateTime getLastMessageReceived() const;
    int getUnreadMessageCount() const;
    int getMaxMessageLength() const { return m_MaxMessageLength; }
    bool isLoadingMoreHistory() const;
    QString getMessageIdToShow() const;
    void setMessageIdToShow(const QString& id);
    void resetMessageIdToShow();

    Q_INVOKABLE void loadRecentMessages();
    Q_INVOKABLE bool isLastMessageLoaded() const;
    Q_INVOKABLE void updateVisibleMessageIds(const QString& firstVisibleMessageId,
                                             const QString& lastVisibleMessageId, bool loadBackward);
    Q_INVOKABLE void lastVisibleDateChanged(const QDateTime& localLastVisibleTime);
    Q_INVOKABLE void calculateNewMessagesBannerTime(bool forceUpdate, bool sessionActive,
                                                    bool lockedToBottom);
    Q_INVOKABLE void removeNewMessagesBanner();
    Q_INVOKABLE bool isFileSizeTooLarge(QObject* fileTransferObj, qlonglong size, bool outgoing) const;
    // The display name of the contact at that address, else the address: what screen readers
    // announce as a message's sender.
    Q_INVOKABLE QString senderDisplayName(const QString& address) const;

    // Sender names come from the conversation's participants and follow their renames.
    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);
    Zelq::Models::CommsSessionParticipants* getParticipants() const;

    // Share events become information lines; ignoreSharerChanges leaves out sharer changes.
    void connectShareSignals(QObject* share, bool ignoreSharerChanges);
    void connectExternalShareSignal(QObject* externalShare);
    void disconnectShareSignals(QObject* share);
    // Drops the file-transfer rows and the source for good; the other rows stay.
    void removeFtModel();
    bool isLastItemIncomingFileTransfer() const;

    ChatInfoModel* getChatInfoModel() const { return m_ChatInfoMessageModel; }

public slots:
    void deleteHistory();
    void typersChanged(const QStringList& typers);
    void participantNameChanged(int contactId, const QString& newName);
    void openFileClicked(const QVariant& id);
    void showFileInFolderClicked(const QVariant& id);
    void onFileTransferRejected(int reason);
    void onFileTransferPartial(int reason);
    void onFtRejectedByExtension();
    void onNoResourcesSupportingFileTransferFound();
    void onVideoCallDowngraded();

    void onChatModelRowsAboutToBeInserted(const QModelIndex& parent, int start, int end);
    void onChatModelRowsInserted();
    void onChatModelRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onChatModelRowsRemoved();
    void onChatModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QVector<int>& roles);
    void onChatMessageAdded(const Zelq::Data::Message::Data& message);
    void onLoadingMoreHistoryChanged(bool loading);
    void onInfoModelRowsAboutToBeInserted(const QModelIndex& parent, int start, int end);
    void onInfoModelRowsInserted();
    void onInfoModelRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onInfoModelRowsRemoved();
    void onFiletransferAdded(Zelq::Data::FTAdapter* ft, bool alertUi);
    void onFtModelRowsAboutToBeInserted(const QModelIndex& parent, int start, int end);
    void onFtModelRowsInserted();
    void onFtModelRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void onFtModelRowsRemoved();
    void onFtModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QVector<int>& roles);
    void onSourceModelAboutToBeReset();
    void onSourceModelReset();

signals:
    void incomingMessage(const QString& message, const QString& sender);
    void incomingFTMessage(const QString& sender, const QString& fileName, qlonglong fileSize);
    void outgoingMessage(const QString& message);
    void typingNotificationChanged();
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();
    void loadingMoreHistoryChanged(bool loading);
    void messageIdToShowChanged();

private:
    void connectModels();
    void connectFTModel();
    void connectFt(Zelq::Data::FTAdapter* ft);
    // Transfers follow the time range of the loaded chat history.
    void loadTransfersOfLoadedRange();
    void addInfoLine(const QString& text, bool showReadMoreLink = false);
    // A source vanished: its rows go with it.
    void sourceDestroyed();

    int chatRows() const;
    int infoRows() const;
    int ftRows() const;
    QVariant chatData(int row, int role) const;
    QVariant ftData(int row, int role) const;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contactOf(const QString& address) const;
    QString avatarIdOf(const QString& address) const;
    QString participantName(const QString& address) const;
    // Executables, launchers and prohibited types are shown in their folder instead.
    bool isUnsafeToOpen(const QString& path) const;

    QPointer<Zelq::Models::ChatModel> m_ChatModel;
    ChatInfoModel* m_ChatInfoMessageModel = nullptr;
    QPointer<Zelq::Models::FTModel> m_FtModel;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Models::CommsSessionParticipants> m_Participants;
    QHash<int, QString> m_ParticipantNames;
    int m_MaxMessageLength = 0;
    QString m_OwnName;
    QString m_TypingNotification;
    // deleteHistory announces one reset of its own; the sources' resets wait meanwhile.
    bool m_DeletingHistory = false;
};

} // namespace Chat
} // namespace Models
