#pragma once

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QStringList>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
namespace Models {
class ChatModel;
class CommsSessionParticipants;
} // namespace Models
} // namespace Zelq

namespace Models {
namespace Chat {

// The merged chat list of one conversation: the chat's messages, then the file transfers,
// then the information lines. Order by time comes from the sorted proxy over it.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList typers READ getTypers NOTIFY typersUpdated)
public:
    // Chat and file-transfer rows keep their sources' roles; these are added. The file-transfer
    // model gives TimeRole, DirectionRole and FtStateRole for each of its rows.
    enum Roles {
        SenderRole = 290,
        TimeRole = 292,
        DirectionRole = 295,
        IdRole = 299,
        TextRole = 319,
        ItemKindRole = 400,
        LinkRole = 401,
        FtStateRole = 402,
    };
    Q_ENUM(Roles)
    enum ItemKind { ChatItem = 0, FileTransferItem = 1, InformationItem = 2 };
    Q_ENUM(ItemKind)
    // File-transfer rows; a chat row reads 0 for the user's own, 1 for incoming.
    enum Direction { Incoming = 0, Outgoing = 1 };
    // A file transfer offered to the user and not yet accepted or refused.
    enum FtState { FtWaitingForAnswer = 12 };

    MessageModel(Zelq::Models::ChatModel* chatModel, QAbstractItemModel* fileTransferModel,
                 Zelq::Controllers::CommunicationSession* session,
                 Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Sender names come from the conversation's participants.
    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);
    Zelq::Models::CommsSessionParticipants* getParticipants() const { return m_Participants; }

    // Asks both sources for what they have not given yet.
    void loadRecentMessages();
    // Clears the information lines, the file transfers and the chat history shown here.
    void deleteHistory();
    bool isLastItemIncomingFileTransfer() const;
    // Drops the file-transfer rows and the source; the chat rows stay.
    void removeFtModel();

    // Share events become information lines; noSharerLines leaves out sharer changes.
    void connectShareSignals(QObject* share, bool noSharerLines);
    void disconnectShareSignals(QObject* share);
    void connectExternalShareSignal(QObject* externalShare);

    QStringList getTypers() const { return m_Typers; }

public slots:
    void typersChanged(const QStringList& typers);
    void onFtRejectedByExtension();
    void onVideoCallDowngraded();
    void onNoResourcesSupportingFileTransferFound();

signals:
    void incomingMessage();
    void incomingFTMessage();
    void typersUpdated();

private slots:
    void onShareRoomClosed();
    void onCurrentSharerChanged(const QString& oldSharer, const QString& newSharer);
    void onExternalShareInvitation();

private:
    struct InfoLine {
        QString text;
        QString link;
        QDateTime time;
    };

    void connectSource(QAbstractItemModel* source, bool chat);
    void onSourceRowsAboutToBeInserted(bool chat, int first, int last);
    void onSourceRowsInserted(bool chat, int first, int last);
    void onSourceDataChanged(bool chat, const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void beginSourceReset();
    void endSourceReset();
    int sourceOffset(bool chat) const;
    void addInfoLine(const QString& text, const QString& link = QString());
    int chatCount() const;
    int ftCount() const;

    QPointer<Zelq::Models::ChatModel> m_ChatModel;
    QPointer<QAbstractItemModel> m_FileTransferModel;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    Zelq::Models::CommsSessionParticipants* m_Participants = nullptr;
    // Source rows before these are history deleted from this view.
    int m_ChatStart = 0;
    int m_FtStart = 0;
    bool m_Inserting = false;
    QList<InfoLine> m_InfoLines;
    QStringList m_Typers;
};

} // namespace Chat
} // namespace Models
