#include "Models/Chat/message_model.h"

#include "Utils/connect_check.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QtGlobal>

namespace Models {
namespace Chat {

MessageModel::MessageModel(Zelq::Models::ChatModel* chatModel, QAbstractItemModel* fileTransferModel,
                           Zelq::Controllers::CommunicationSession* session,
                           Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                           QObject* parent)
    : QAbstractListModel(parent)
    , m_ChatModel(chatModel)
    , m_FileTransferModel(fileTransferModel)
    , m_Session(session)
    , m_Contacts(contacts)
{
    connectSource(chatModel, true);
    connectSource(fileTransferModel, false);
}

void MessageModel::connectSource(QAbstractItemModel* source, bool chat)
{
    if (!source)
        return;
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, chat](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    onSourceRowsAboutToBeInserted(chat, first, last);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this, chat](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    onSourceRowsInserted(chat, first, last);
            });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this, chat](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                onSourceDataChanged(chat, topLeft, bottomRight);
            });
    // Anything but an append rebuilds the list: removals and moves are rare.
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MessageModel::beginSourceReset);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &MessageModel::endSourceReset);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &MessageModel::beginSourceReset);
    connect(source, &QAbstractItemModel::rowsMoved, this, &MessageModel::endSourceReset);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &MessageModel::beginSourceReset);
    connect(source, &QAbstractItemModel::modelReset, this, &MessageModel::endSourceReset);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &MessageModel::beginSourceReset);
    connect(source, &QAbstractItemModel::layoutChanged, this, &MessageModel::endSourceReset);
    // A source deleted under us must not leave rows that read it.
    connect(source, &QObject::destroyed, this, [this] {
        beginSourceReset();
        endSourceReset();
    });
}

int MessageModel::chatCount() const
{
    return m_ChatModel ? qMax(0, m_ChatModel->rowCount() - m_ChatStart) : 0;
}

int MessageModel::ftCount() const
{
    return m_FileTransferModel ? qMax(0, m_FileTransferModel->rowCount() - m_FtStart) : 0;
}

int MessageModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return chatCount() + ftCount() + m_InfoLines.size();
}

QVariant MessageModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    int row = index.row();
    const int chats = chatCount();
    if (row < chats) {
        if (role == ItemKindRole)
            return ChatItem;
        return m_ChatModel->index(row + m_ChatStart, 0).data(role);
    }
    row -= chats;
    const int fts = ftCount();
    if (row < fts) {
        if (role == ItemKindRole)
            return FileTransferItem;
        return m_FileTransferModel->index(row + m_FtStart, 0).data(role);
    }
    row -= fts;
    if (row >= m_InfoLines.size())
        return QVariant();
    const InfoLine& line = m_InfoLines.at(row);
    switch (role) {
    case ItemKindRole:
        return InformationItem;
    case Qt::DisplayRole:
    case TextRole:
        return line.text;
    case LinkRole:
        return line.link;
    case TimeRole:
        return line.time;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> MessageModel::roleNames() const
{
    QHash<int, QByteArray> names = m_ChatModel ? m_ChatModel->roleNames() : QHash<int, QByteArray>();
    if (m_FileTransferModel) {
        const QHash<int, QByteArray> ftNames = m_FileTransferModel->roleNames();
        for (auto it = ftNames.cbegin(); it != ftNames.cend(); ++it)
            names.insert(it.key(), it.value());
    }
    names.insert(SenderRole, "sender");
    names.insert(TimeRole, "utcTime");
    names.insert(DirectionRole, "direction");
    names.insert(IdRole, "messageId");
    names.insert(TextRole, "text");
    names.insert(ItemKindRole, "itemKind");
    names.insert(LinkRole, "link");
    names.insert(FtStateRole, "ftState");
    return names;
}

void MessageModel::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    m_Participants = participants;
}

// Source row r shows at r - start in the chat section, after the chat rows in the other.
int MessageModel::sourceOffset(bool chat) const
{
    return chat ? -m_ChatStart : chatCount() - m_FtStart;
}

void MessageModel::onSourceRowsAboutToBeInserted(bool chat, int first, int last)
{
    const int start = chat ? m_ChatStart : m_FtStart;
    if (first < start)
        return; // inside deleted history: nothing shown changes
    beginInsertRows(QModelIndex(), first + sourceOffset(chat), last + sourceOffset(chat));
    m_Inserting = true;
}

void MessageModel::onSourceRowsInserted(bool chat, int first, int last)
{
    if (!m_Inserting) {
        (chat ? m_ChatStart : m_FtStart) += last - first + 1;
        return;
    }
    m_Inserting = false;
    endInsertRows();
    QAbstractItemModel* source = chat ? static_cast<QAbstractItemModel*>(m_ChatModel.data())
                                      : m_FileTransferModel.data();
    // Chat rows count 1 as incoming, file transfers 0.
    const int incomingDirection = chat ? int(Zelq::Models::ChatModel::Incoming) : int(Incoming);
    bool incoming = false;
    for (int row = first; source && row <= last && !incoming; ++row)
        incoming = source->index(row, 0).data(DirectionRole).toInt() == incomingDirection;
    if (incoming && chat)
        emit incomingMessage();
    else if (incoming)
        emit incomingFTMessage();
}

void MessageModel::onSourceDataChanged(bool chat, const QModelIndex& topLeft,
                                       const QModelIndex& bottomRight)
{
    const int start = chat ? m_ChatStart : m_FtStart;
    const int first = qMax(topLeft.row(), start) + sourceOffset(chat);
    const int last = bottomRight.row() + sourceOffset(chat);
    if (first > last)
        return;
    emit dataChanged(index(first), index(last));
}

void MessageModel::beginSourceReset() { beginResetModel(); }

void MessageModel::endSourceReset()
{
    m_ChatStart = m_ChatModel ? qMin(m_ChatStart, m_ChatModel->rowCount()) : 0;
    m_FtStart = m_FileTransferModel ? qMin(m_FtStart, m_FileTransferModel->rowCount()) : 0;
    endResetModel();
}

void MessageModel::loadRecentMessages()
{
    if (m_ChatModel && m_ChatModel->canFetchMore(QModelIndex()))
        m_ChatModel->fetchMore(QModelIndex());
    if (m_FileTransferModel && m_FileTransferModel->canFetchMore(QModelIndex()))
        m_FileTransferModel->fetchMore(QModelIndex());
}

void MessageModel::deleteHistory()
{
    beginResetModel();
    m_InfoLines.clear();
    m_ChatStart = m_ChatModel ? m_ChatModel->rowCount() : 0;
    m_FtStart = m_FileTransferModel ? m_FileTransferModel->rowCount() : 0;
    endResetModel();
}

bool MessageModel::isLastItemIncomingFileTransfer() const
{
    const int fts = ftCount();
    if (fts == 0)
        return false;
    const QModelIndex lastFt = m_FileTransferModel->index(m_FtStart + fts - 1, 0);
    if (lastFt.data(DirectionRole).toInt() != Incoming
        || lastFt.data(FtStateRole).toInt() != FtWaitingForAnswer)
        return false;
    const int chats = chatCount();
    if (chats == 0)
        return true;
    const QDateTime lastChat =
        m_ChatModel->index(m_ChatStart + chats - 1, 0).data(TimeRole).toDateTime();
    return lastFt.data(TimeRole).toDateTime() > lastChat;
}

void MessageModel::removeFtModel()
{
    if (!m_FileTransferModel)
        return;
    disconnect(m_FileTransferModel, nullptr, this, nullptr);
    const int fts = ftCount();
    if (fts > 0)
        beginRemoveRows(QModelIndex(), chatCount(), chatCount() + fts - 1);
    m_FileTransferModel = nullptr;
    m_FtStart = 0;
    if (fts > 0)
        endRemoveRows();
}

void MessageModel::typersChanged(const QStringList& typers)
{
    if (typers == m_Typers)
        return;
    m_Typers = typers;
    emit typersUpdated();
}

void MessageModel::onFtRejectedByExtension()
{
    addInfoLine(tr("Type of selected file(s) is not allowed to be sent."),
                QStringLiteral("showProhibitedExtensionsClicked"));
}

void MessageModel::onVideoCallDowngraded()
{
    addInfoLine(tr("The video call became an audio call."));
}

void MessageModel::onNoResourcesSupportingFileTransferFound()
{
    addInfoLine(tr("None of the recipient's devices can receive files."));
}

void MessageModel::onShareRoomClosed() { addInfoLine(tr("The share has ended.")); }

void MessageModel::onCurrentSharerChanged(const QString&, const QString& newSharer)
{
    if (newSharer.isEmpty())
        addInfoLine(tr("Nobody is sharing now."));
    else
        addInfoLine(tr("%1 is sharing now.").arg(newSharer));
}

void MessageModel::onExternalShareInvitation()
{
    addInfoLine(tr("You are invited to a share. Join"),
                QStringLiteral("acceptExternalShareInvitation"));
}

void MessageModel::addInfoLine(const QString& text, const QString& link)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_InfoLines.append({text, link, Zelq::Utils::now().toUTC()});
    endInsertRows();
}

namespace {
void connectUnique(QObject* sender, const char* signal, QObject* receiver, const char* slot,
                   const char* text)
{
    const QMetaObject::Connection c =
        QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    if (!c)
        Kwo::Core::Logging::Logger(__FILE__, __LINE__, Q_FUNC_INFO, 4, "AppLogger")
            << text << " failed";
}
} // namespace

void MessageModel::connectShareSignals(QObject* share, bool noSharerLines)
{
    if (!share)
        return;
    connectUnique(share, SIGNAL(roomClosed()), this, SLOT(onShareRoomClosed()),
                  "QObject::connect( share, SIGNAL(roomClosed()), this, SLOT(onShareRoomClosed()) )");
    if (!noSharerLines)
        connectUnique(share, SIGNAL(currentSharerChanged(QString, QString)), this,
                      SLOT(onCurrentSharerChanged(QString, QString)),
                      "QObject::connect( share, SIGNAL(currentSharerChanged(QString,QString)), "
                      "this, SLOT(onCurrentSharerChanged(QString,QString)) )");
}

void MessageModel::disconnectShareSignals(QObject* share)
{
    if (share)
        disconnect(share, nullptr, this, nullptr);
}

void MessageModel::connectExternalShareSignal(QObject* externalShare)
{
    if (!externalShare)
        return;
    connectUnique(externalShare, SIGNAL(invitationReceived()), this,
                  SLOT(onExternalShareInvitation()),
                  "QObject::connect( externalShare, SIGNAL(invitationReceived()), this, "
                  "SLOT(onExternalShareInvitation()) )");
}

} // namespace Chat
} // namespace Models
