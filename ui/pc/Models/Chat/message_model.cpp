/*
 * Shows a conversation as one flat list built from three source models: chat messages first, then
 * information lines, then file transfers. The row number alone tells the source, so data subtracts
 * the counts of the parts before it, and the relay slots add them to the row numbers the sources
 * send. The chat model is the anchor: without it the list is empty. Text notices go into the
 * information model and return as inserted rows through the relays. Resets from the sources are
 * held back while m_DeletingHistory is set, since deleteHistory wraps everything in one reset.
 */
#include "Models/Chat/message_model.h"

#include "Models/Chat/chat_info_model.h"
#include "Utils/connect_check.h"
#include "Utils/string_helper.h"
#include "app_context.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Data/Message/Data.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMultiHash>
#include <QTimer>
#include <QUrl>

namespace Models {
namespace Chat {

using Zelq::Data::FTAdapter;

MessageModel::MessageModel(Zelq::Models::ChatModel* chatModel, Zelq::Models::FTModel* ftModel,
                           Zelq::Controllers::CommunicationSession* session,
                           Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                           QObject* parent)
    : QAbstractListModel(parent)
    , m_ChatModel(chatModel)
    , m_FtModel(ftModel)
    , m_Contacts(contacts)
    , m_MaxMessageLength(Zelq::Setting::Settings::KChatMaxMessageLength)
    , m_OwnName(tr("Me"))
{
    // Created before connectModels, which needs it, and owned by this object, so the code below
    // uses it without a null test.
    m_ChatInfoMessageModel = new ChatInfoModel(session, contacts, this);
    if (m_Contacts) {
        if (const auto own = m_Contacts->ownContact())
            m_OwnName = own->getDisplayName();
    }
    // Without a chat model neither the information lines nor the transfers are connected, as
    // rowCount stays 0 and announced rows would not match it.
    if (m_ChatModel)
        connectModels();
}

void MessageModel::connectModels()
{
    using Zelq::Models::ChatModel;
    ChatModel* chat = m_ChatModel.data();
    // Begin and end relays belong together: a relayed begin without its end would leave the views
    // in the middle of an insertion or removal.
    CHECKED_CONNECT(chat, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    &MessageModel::onChatModelRowsAboutToBeInserted);
    CHECKED_CONNECT(chat, &QAbstractItemModel::rowsInserted, this,
                    &MessageModel::onChatModelRowsInserted);
    CHECKED_CONNECT(chat, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &MessageModel::onChatModelRowsAboutToBeRemoved);
    CHECKED_CONNECT(chat, &QAbstractItemModel::rowsRemoved, this,
                    &MessageModel::onChatModelRowsRemoved);
    CHECKED_CONNECT(chat, &QAbstractItemModel::modelAboutToBeReset, this,
                    &MessageModel::onSourceModelAboutToBeReset);
    CHECKED_CONNECT(chat, &QAbstractItemModel::modelReset, this, &MessageModel::onSourceModelReset);
    CHECKED_CONNECT(chat, &QAbstractItemModel::dataChanged, this,
                    &MessageModel::onChatModelDataChanged);
    CHECKED_CONNECT(chat, &ChatModel::messageAdded, this, &MessageModel::onChatMessageAdded);
    CHECKED_CONNECT(chat, &ChatModel::loadingMoreHistoryChanged, this,
                    &MessageModel::onLoadingMoreHistoryChanged);
    CHECKED_CONNECT(chat, &ChatModel::messageIdToShowChanged, this,
                    &MessageModel::messageIdToShowChanged);
    // The hint goes straight to the information model, and its new row comes back to this list
    // through the relays connected below.
    if (!Zelq::Setting::Settings::isOndrelVariant())
        CHECKED_CONNECT(chat, &ChatModel::showAddUsersInfo, m_ChatInfoMessageModel,
                        &ChatInfoModel::onShowAddUsersInfo);
    CHECKED_CONNECT(chat, &ChatModel::lastMessageReceivedChanged, this,
                    &MessageModel::lastMessageReceivedChanged);
    CHECKED_CONNECT(chat, &ChatModel::unreadMessageCountChanged, this,
                    &MessageModel::unreadMessageCountChanged);
    // A source deleted under us must not leave rows that read it.
    CHECKED_CONNECT(chat, &QObject::destroyed, this, &MessageModel::sourceDestroyed);

    ChatInfoModel* info = m_ChatInfoMessageModel;
    // That model's resets have no relay: clear() is called from deleteHistory, inside this list's
    // own reset.
    CHECKED_CONNECT(info, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    &MessageModel::onInfoModelRowsAboutToBeInserted);
    CHECKED_CONNECT(info, &QAbstractItemModel::rowsInserted, this,
                    &MessageModel::onInfoModelRowsInserted);
    CHECKED_CONNECT(info, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &MessageModel::onInfoModelRowsAboutToBeRemoved);
    CHECKED_CONNECT(info, &QAbstractItemModel::rowsRemoved, this,
                    &MessageModel::onInfoModelRowsRemoved);

    if (m_FtModel)
        connectFTModel();
}

void MessageModel::connectFTModel()
{
    using Zelq::Models::FTModel;
    FTModel* ft = m_FtModel.data();
    // New transfers arrive here one by one, and onFiletransferAdded attaches the failure slots to
    // them.
    CHECKED_CONNECT(ft, &FTModel::newFTAdded, this, &MessageModel::onFiletransferAdded);
    CHECKED_CONNECT(ft, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    &MessageModel::onFtModelRowsAboutToBeInserted);
    CHECKED_CONNECT(ft, &QAbstractItemModel::rowsInserted, this,
                    &MessageModel::onFtModelRowsInserted);
    CHECKED_CONNECT(ft, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &MessageModel::onFtModelRowsAboutToBeRemoved);
    CHECKED_CONNECT(ft, &QAbstractItemModel::rowsRemoved, this,
                    &MessageModel::onFtModelRowsRemoved);
    CHECKED_CONNECT(ft, &QAbstractItemModel::modelAboutToBeReset, this,
                    &MessageModel::onSourceModelAboutToBeReset);
    CHECKED_CONNECT(ft, &QAbstractItemModel::modelReset, this, &MessageModel::onSourceModelReset);
    CHECKED_CONNECT(ft, &QAbstractItemModel::dataChanged, this,
                    &MessageModel::onFtModelDataChanged);
    // Both unread counters feed one signal, because getUnreadMessageCount adds them up.
    CHECKED_CONNECT(ft, &FTModel::unreadFTCountChanged, this,
                    &MessageModel::unreadMessageCountChanged);
    CHECKED_CONNECT(ft, &QObject::destroyed, this, &MessageModel::sourceDestroyed);
}

void MessageModel::connectFt(FTAdapter* ft)
{
    if (!ft)
        return;
    KWO_LOG(1) << "Connecting " << ft << " when state: " << ft->getState();
    // The two slots below report failures, so a transfer that can no longer fail needs no
    // connection. They find their transfer through sender() and so have to be connected to the
    // transfer itself.
    if (!ft->canStillFail())
        return;
    CHECKED_CONNECT(ft, &FTAdapter::transferRejected, this, &MessageModel::onFileTransferRejected);
    CHECKED_CONNECT(ft, &FTAdapter::transferPartial, this, &MessageModel::onFileTransferPartial);
}

void MessageModel::sourceDestroyed()
{
    beginResetModel();
    // The guarded pointer is null by now; without the chat nothing else is shown either.
    if (!m_ChatModel) {
        // The surviving models may keep changing, and their relays would announce rows in a list
        // whose rowCount is now 0.
        disconnect(m_ChatInfoMessageModel, nullptr, this, nullptr);
        if (m_FtModel)
            disconnect(m_FtModel, nullptr, this, nullptr);
    }
    endResetModel();
}

int MessageModel::chatRows() const { return m_ChatModel ? m_ChatModel->rowCount() : 0; }

int MessageModel::infoRows() const { return m_ChatInfoMessageModel->rowCount(); }

int MessageModel::ftRows() const { return m_FtModel ? m_FtModel->rowCount() : 0; }

int MessageModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    GUARD_RETURN_VALUE(m_ChatModel, 0);
    // Five messages, two information rows and three transfers give ten rows: 0 to 4, 5 to 6 and 7
    // to 9.
    return chatRows() + infoRows() + ftRows();
}

QVariant MessageModel::data(const QModelIndex& index, int role) const
{
    GUARD_RETURN_VALUE(m_ChatModel, QVariant());
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const int chats = chatRows();
    if (row < chats)
        return chatData(row, role);
    const int infos = infoRows();
    if (row < chats + infos) {
        // With five messages, row 6 becomes row 1 of the information model. The role is passed on
        // unchanged, so its number has to mean the same in both models.
        const QModelIndex source = m_ChatInfoMessageModel->index(row - chats);
        // The information model has no date role, so the day is taken from its local time.
        if (role == DateRole)
            return source.data(LocalTimeRole).toDateTime().date();
        return source.data(role);
    }
    return ftData(row - chats - infos, role);
}

QVariant MessageModel::chatData(int row, int role) const
{
    const QModelIndex source = m_ChatModel->index(row);
    switch (role) {
    case Qt::DisplayRole:
        // While a message is still encrypted, the view gets a placeholder instead of the stored
        // content.
        if (source.data(EncryptedRole).toBool())
            return Utils::StringHelper::decryptingContentText();
        return source.data(Qt::DisplayRole).toString();
    case AvatarIdRole:
        return avatarIdOf(source.data(SenderRole).toString());
    case SenderRole: {
        // The source keeps an address under this role; here it is turned into a name, and the
        // user's own messages take m_OwnName without a lookup.
        if (source.data(DirectionRole).toInt() == Zelq::Models::ChatModel::Own)
            return m_OwnName;
        return participantName(source.data(SenderRole).toString());
    }
    case DateRole:
        return source.data(LocalTimeRole).toDateTime().date();
    case ParentIdRole:
        return source.data(role).toString();
    case IsReplyRole:
    case HasSharedContentRole:
    case IsRootRole:
    case IsFlaggedRole:
    case IsEditedRole:
        return source.data(role).toBool();
    case ItemTypeRole:
        return TypeChatMessage;
    case ContactRole:
        return QVariant::fromValue<QObject*>(contactOf(source.data(SenderRole).toString()).Ptr());
    default:
        return source.data(role);
    }
}

QVariant MessageModel::ftData(int row, int role) const
{
    if (!m_FtModel)
        return QVariant();
    const QModelIndex source = m_FtModel->index(row);
    switch (role) {
    case AvatarIdRole:
        return avatarIdOf(source.data(SenderRole).toString());
    case SenderRole:
        if (source.data(DirectionRole).toInt() == FTAdapter::OutgoingDirection)
            return m_OwnName;
        return participantName(source.data(SenderRole).toString());
    case DateRole:
        return source.data(LocalTimeRole).toDateTime().date();
    case ItemTypeRole:
        return TypeFileTransfer;
    case ContactRole:
        return QVariant::fromValue<QObject*>(contactOf(source.data(SenderRole).toString()).Ptr());
    default:
        return source.data(role);
    }
}

QHash<int, QByteArray> MessageModel::roleNames() const
{
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // argument.
    GUARD_RETURN_VALUE(m_ChatModel, (QHash<int, QByteArray>()));
    // Duplicates kept: the views read each source's roles by that source's names.
    QMultiHash<int, QByteArray> names(m_ChatModel->roleNames());
    names.unite(QMultiHash<int, QByteArray>(m_ChatInfoMessageModel->roleNames()));
    if (m_FtModel)
        names.unite(QMultiHash<int, QByteArray>(m_FtModel->roleNames()));
    // replace() overwrites the name inserted last under a number, or adds one if there is none. It
    // must follow the merging, or unite() could put a source's name on top again.
    names.replace(AvatarIdRole, "avatarId");
    names.replace(ItemTypeRole, "itemType");
    names.replace(DateRole, "date");
    names.replace(ContactRole, "contact");
    names.replace(UnsupportedFeatureMessageRole, "unsupportedFeatureMessage");
    return names;
}

Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>
MessageModel::contactOf(const QString& address) const
{
    // An empty address is not looked up. The null handle returned here makes avatarIdOf give an
    // empty id and participantName the address itself.
    if (!m_Contacts || address.isEmpty())
        return {};
    return m_Contacts->getContactByJid(address);
}

QString MessageModel::avatarIdOf(const QString& address) const
{
    const auto contact = contactOf(address);
    Zelq::Presence::PresenceData* presence = contact ? contact->getPresence() : nullptr;
    return presence ? presence->getAvatarId() : QString();
}

QString MessageModel::participantName(const QString& address) const
{
    const auto contact = contactOf(address);
    if (!contact)
        return address;
    // The name from the participant list wins over the contact's own display name, and the address
    // is the last resort, also when the name found is empty.
    const auto known = m_ParticipantNames.constFind(contact->getId());
    const QString name = known != m_ParticipantNames.cend() ? *known : contact->getDisplayName();
    return name.isEmpty() ? address : name;
}

// Relays. C and I are read when the signal arrives.

void MessageModel::onChatModelRowsAboutToBeInserted(const QModelIndex&, int start, int end)
{
    // Chat rows come first, so their numbers need no offset.
    beginInsertRows(QModelIndex(), start, end);
}

void MessageModel::onChatModelRowsInserted() { endInsertRows(); }

void MessageModel::onChatModelRowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    beginRemoveRows(QModelIndex(), start, end);
}

void MessageModel::onChatModelRowsRemoved() { endRemoveRows(); }

void MessageModel::onChatModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>& roles)
{
    // The neighbours too: a row's grouping with the rows around it may change.
    const int first = qMax(topLeft.row() - 1, 0);
    // A change of rows 4 to 5 in a list of ten is announced as 3 to 6. The bounds stop at row 0
    // and at the last row of the whole list, which may be an information row or a transfer.
    const int last = qMin(bottomRight.row() + 1, rowCount() - 1);
    if (first > last)
        return;
    emit dataChanged(index(first), index(last), roles);
}

void MessageModel::onChatMessageAdded(const Zelq::Data::Message::Data& message)
{
    if (message.getDirection() == Zelq::Models::ChatModel::Incoming)
        emit incomingMessage(message.getContent(), message.getSender());
    else
        emit outgoingMessage(message.getContent());
}

void MessageModel::onLoadingMoreHistoryChanged(bool loading)
{
    // The start is announced at once. The end waits for the next pass of the event loop, and the
    // timer is dropped if this object is deleted before that.
    if (loading) {
        emit loadingMoreHistoryChanged(true);
        return;
    }
    // The rows of the finished load reach the list first.
    QTimer::singleShot(0, this, [this] { emit loadingMoreHistoryChanged(false); });
}

void MessageModel::onInfoModelRowsAboutToBeInserted(const QModelIndex&, int start, int end)
{
    // With five messages, information row 2 is announced as row 7.
    const int chats = chatRows();
    beginInsertRows(QModelIndex(), chats + start, chats + end);
}

void MessageModel::onInfoModelRowsInserted() { endInsertRows(); }

void MessageModel::onInfoModelRowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    const int chats = chatRows();
    beginRemoveRows(QModelIndex(), chats + start, chats + end);
}

void MessageModel::onInfoModelRowsRemoved() { endRemoveRows(); }

void MessageModel::onFiletransferAdded(FTAdapter* ft, bool alertUi)
{
    // The failure slots are attached even when no alert is wanted; alertUi decides only about the
    // signal.
    connectFt(ft);
    if (alertUi && ft)
        emit incomingFTMessage(ft->getSenderJid(), ft->getFileName(), ft->getSize());
}

void MessageModel::onFtModelRowsAboutToBeInserted(const QModelIndex&, int start, int end)
{
    // Transfers lie behind both other parts: with five messages and two information rows, transfer
    // 0 is row 7.
    const int offset = chatRows() + infoRows();
    beginInsertRows(QModelIndex(), offset + start, offset + end);
}

void MessageModel::onFtModelRowsInserted() { endInsertRows(); }

void MessageModel::onFtModelRowsAboutToBeRemoved(const QModelIndex&, int start, int end)
{
    const int offset = chatRows() + infoRows();
    beginRemoveRows(QModelIndex(), offset + start, offset + end);
}

void MessageModel::onFtModelRowsRemoved() { endRemoveRows(); }

void MessageModel::onFtModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>& roles)
{
    const int offset = chatRows() + infoRows();
    emit dataChanged(index(offset + topLeft.row()), index(offset + bottomRight.row()), roles);
}

void MessageModel::onSourceModelAboutToBeReset()
{
    // The flag covers the whole deletion, so begin and end are held back together; relaying just
    // one of them would leave the pair unbalanced.
    if (!m_DeletingHistory)
        beginResetModel();
}

void MessageModel::onSourceModelReset()
{
    if (!m_DeletingHistory)
        endResetModel();
}

// Properties.

QDateTime MessageModel::getLastMessageReceived() const
{
    return m_ChatModel ? m_ChatModel->getLastMessageReceived() : QDateTime();
}

int MessageModel::getUnreadMessageCount() const
{
    GUARD_RETURN_VALUE(m_ChatModel, 0);
    return m_ChatModel->getUnreadMessageCount() + (m_FtModel ? m_FtModel->getUnreadFTCount() : 0);
}

bool MessageModel::isLoadingMoreHistory() const
{
    return m_ChatModel && m_ChatModel->isLoadingMoreHistory();
}

QString MessageModel::getMessageIdToShow() const
{
    return m_ChatModel ? m_ChatModel->getMessageIdToShow() : QString();
}

// History loading.

void MessageModel::loadTransfersOfLoadedRange()
{
    // The loaded time range is asked of the ChatModelCommsDb type; with another chat model the
    // cast is null and no transfers are fetched.
    auto* stored = qobject_cast<Zelq::Models::ChatModelCommsDb*>(m_ChatModel.data());
    if (m_FtModel && stored)
        m_FtModel->loadMoreTransfers(stored->getLastLoadedTimeRange());
}

void MessageModel::loadRecentMessages()
{
    if (!m_ChatModel)
        return;
    // rowCount counts all three parts: eight messages and two transfers already make ten. With
    // fewer rows, history is requested even though the newest message is loaded.
    const bool enoughShown = m_ChatModel->isLastMessageLoaded() && rowCount() >= 10;
    // No recent history is requested while a particular message is to be shown.
    if (!enoughShown && m_ChatModel->getMessageIdToShow().isEmpty())
        m_ChatModel->requestHistory(QString(), 1);
    loadTransfersOfLoadedRange();
}

bool MessageModel::isLastMessageLoaded() const
{
    return m_ChatModel && m_ChatModel->isLastMessageLoaded();
}

void MessageModel::updateVisibleMessageIds(const QString& firstVisibleMessageId,
                                           const QString& lastVisibleMessageId, bool loadBackward)
{
    GUARD_RETURN(m_ChatModel);
    if (m_ChatModel->reportVisibleRange(firstVisibleMessageId, lastVisibleMessageId, loadBackward))
        loadTransfersOfLoadedRange();
}

void MessageModel::setMessageIdToShow(const QString& id)
{
    GUARD_RETURN(m_ChatModel);
    m_ChatModel->setMessageIdToShow(id);
    loadTransfersOfLoadedRange();
}

void MessageModel::resetMessageIdToShow()
{
    GUARD_RETURN(m_ChatModel);
    // An empty id lifts the block that a set id puts on the request in loadRecentMessages.
    m_ChatModel->setMessageIdToShow(QString());
}

void MessageModel::lastVisibleDateChanged(const QDateTime& localLastVisibleTime)
{
    if (m_ChatModel)
        m_ChatModel->markRead(localLastVisibleTime);
    // Messages and transfers are marked read up to the same time. The pointer refers to the
    // caller's value and is meant for this call only.
    if (m_FtModel)
        m_FtModel->setFTUnread(false, &localLastVisibleTime);
}

// The new-messages banner.

void MessageModel::calculateNewMessagesBannerTime(bool forceUpdate, bool sessionActive,
                                                  bool lockedToBottom)
{
    // A banner that exists is never moved here; it has to be removed first. forceUpdate skips only
    // the test for a user at the bottom of an active session.
    const bool hasBanner = m_ChatInfoMessageModel->getNewMessagesBannerTime().isValid();
    // The user is looking at the newest messages.
    if (!hasBanner && !forceUpdate && sessionActive && lockedToBottom)
        return;
    if (!m_ChatModel)
        return;
    const QDateTime readUpTo = m_ChatModel->getReadMarkerTime();
    if (readUpTo.isNull() || hasBanner)
        return;
    // The banner carries the read marker, not the current time: read up to 10:00 with a message
    // from 10:05 gives a banner at 10:00. With equal times nothing is new and no banner appears.
    if (readUpTo < m_ChatModel->getLastMessageReceived())
        m_ChatInfoMessageModel->addNewMessagesBanner(readUpTo);
}

void MessageModel::removeNewMessagesBanner() { m_ChatInfoMessageModel->removeNewMessagesBanner(); }

bool MessageModel::isFileSizeTooLarge(QObject* fileTransferObj, qlonglong size, bool outgoing) const
{
    const auto* ft = qobject_cast<FTAdapter*>(fileTransferObj);
    return ft && ft->isTooLarge(size, outgoing);
}

QString MessageModel::senderDisplayName(const QString& address) const
{
    // Takes the name from the contact alone, without the participant names that participantName
    // prefers.
    const auto contact = contactOf(address);
    const QString name = contact ? contact->getDisplayName() : QString();
    return name.isEmpty() ? address : name;
}

// Participants.

void MessageModel::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    using Zelq::Models::CommsSessionParticipants;
    // A second call must not double the lines.
    if (m_Participants) {
        // Both receivers have to be cut, because the name change arrives here while joins, leaves
        // and guests go directly to the information model.
        disconnect(m_Participants, nullptr, this, nullptr);
        disconnect(m_Participants, nullptr, m_ChatInfoMessageModel, nullptr);
    }
    m_Participants = participants;
    if (!participants)
        return;
    // The names known now are stored first; participantNameChanged overwrites them later by
    // contact id.
    for (Zelq::Data::CommsSessionParticipant* participant : participants->getParticipants()) {
        if (Zelq::Contacts::IContact* contact = participant ? participant->getContact() : nullptr)
            m_ParticipantNames.insert(contact->getId(), contact->getDisplayName());
    }
    CHECKED_CONNECT(participants, &CommsSessionParticipants::participantNameChanged, this,
                    &MessageModel::participantNameChanged);
    CHECKED_CONNECT(participants, &CommsSessionParticipants::participantsJoinedChat,
                    m_ChatInfoMessageModel, &ChatInfoModel::onChatParticipantsAdded);
    CHECKED_CONNECT(participants, &CommsSessionParticipants::participantLeftChat,
                    m_ChatInfoMessageModel, &ChatInfoModel::onChatParticipantRemoved);
    CHECKED_CONNECT(participants, &CommsSessionParticipants::participantGuestPending,
                    m_ChatInfoMessageModel, &ChatInfoModel::onGuestParticipantPending);
    CHECKED_CONNECT(participants, &CommsSessionParticipants::guestParticipantAccepted,
                    m_ChatInfoMessageModel, &ChatInfoModel::onGuestParticipantAccepted);
}

Zelq::Models::CommsSessionParticipants* MessageModel::getParticipants() const
{
    return m_Participants;
}

void MessageModel::participantNameChanged(int contactId, const QString& newName)
{
    KWO_LOG(1) << "Participant name: " << m_ParticipantNames.value(contactId) << " -> " << newName;
    // Stored before the signal, so views that read the sender again already get the new name.
    m_ParticipantNames.insert(contactId, newName);
    const int chats = chatRows();
    // In an empty chat the last row would be -1, and index() would give an invalid index.
    if (chats > 0)
        emit dataChanged(index(0), index(chats - 1), {SenderRole});
}

void MessageModel::typersChanged(const QStringList& typers)
{
    KWO_LOG(1) << " Typers: " << typers.join(QStringLiteral(", "));
    if (typers.isEmpty()) {
        m_TypingNotification.clear();
    } else {
        QStringList names;
        // Typers are looked up by lower-case address. One without a contact is shown by that
        // address.
        for (const QString& typer : typers)
            names << participantName(typer.toLower());
        const QString joined = names.join(QStringLiteral(", "));
        m_TypingNotification =
            names.size() == 1 ? tr("%1 is typing...").arg(joined) : tr("%1 are typing...").arg(joined);
    }
    // Sent for an empty list too, so that the views can take the old text away.
    emit typingNotificationChanged();
}

// Shares.

void MessageModel::connectShareSignals(QObject* share, bool ignoreSharerChanges)
{
    GUARD_RETURN(share);
    // The share comes as a plain QObject, so the signal is named by text and matched at run time.
    // onRoomClosed asks sender() for the share, which requires this direct connection.
    UNIQUE_CONNECT(share, SIGNAL(roomClosed()), m_ChatInfoMessageModel, SLOT(onRoomClosed()));
    if (!ignoreSharerChanges)
        UNIQUE_CONNECT(share, SIGNAL(currentSharerChanged(QString, QString)), m_ChatInfoMessageModel,
                       SLOT(onCurrentSharerChanged(QString, QString)));
}

void MessageModel::connectExternalShareSignal(QObject* externalShare)
{
    GUARD_RETURN(externalShare);
    UNIQUE_CONNECT(externalShare, SIGNAL(joined(QString, QString)), m_ChatInfoMessageModel,
                   SLOT(onExternalShareStarted(QString, QString)));
}

void MessageModel::disconnectShareSignals(QObject* share)
{
    // Cuts every connection from this object to the information model, including one made by
    // connectExternalShareSignal.
    if (share)
        disconnect(share, nullptr, m_ChatInfoMessageModel, nullptr);
}

// History and transfers.

void MessageModel::deleteHistory()
{
    // The information lines go without a reset the list could relay: the whole deletion is
    // one reset of this list.
    beginResetModel();
    // The chat and transfer models may reset themselves during their deletion; with the flag set,
    // the relays do not nest those resets in this one.
    m_DeletingHistory = true;
    m_ChatInfoMessageModel->clear();
    if (m_FtModel)
        m_FtModel->deleteHistory();
    if (m_ChatModel)
        m_ChatModel->deleteHistory();
    // Left set, the flag would swallow every later reset of the sources.
    m_DeletingHistory = false;
    endResetModel();
}

void MessageModel::removeFtModel()
{
    if (!m_FtModel)
        return;
    // Cut first, or removal signals of the transfer model would announce the same rows a second
    // time.
    disconnect(m_FtModel, nullptr, this, nullptr);
    disconnect(this, nullptr, m_FtModel, nullptr);
    const int fts = ftRows();
    if (fts > 0) {
        const int rows = rowCount();
        // Twelve rows with three transfers remove rows 9 to 11. The numbers are taken before the
        // transfers go.
        beginRemoveRows(QModelIndex(), rows - fts, rows - 1);
        m_FtModel->removeAllTransfers();
        endRemoveRows();
    }
    // From here ftRows() gives 0 and the other methods treat transfers as absent; the model itself
    // is not deleted here.
    m_FtModel = nullptr;
}

bool MessageModel::isLastItemIncomingFileTransfer() const
{
    if (!m_ChatModel || !m_FtModel)
        return false;
    const FTAdapter* last = m_FtModel->getLastFt();
    if (!last || !last->isIncoming() || last->getState() != FTAdapter::SAskingUser)
        return false;
    const QList<Zelq::Data::Message::Data> messages = m_ChatModel->getMessages();
    // The transfer must also be younger than the last message in the list; with equal times the
    // message counts as last. Without messages the waiting transfer qualifies by itself.
    return messages.isEmpty() || messages.last().getUtcTimestamp() < last->getTime();
}

void MessageModel::addInfoLine(const QString& text, bool showReadMoreLink)
{
    // Both times come from one moment, and the empty key makes each call add a new line.
    const QDateTime moment = Zelq::Utils::now();
    m_ChatInfoMessageModel->addOrUpdateInfoMessage(text, moment.toLocalTime(), moment.toUTC(),
                                                   showReadMoreLink, false, QString());
}

void MessageModel::onFtRejectedByExtension()
{
    addInfoLine(tr("Type of selected file(s) is not allowed to be sent."), true);
}

void MessageModel::onNoResourcesSupportingFileTransferFound()
{
    addInfoLine(tr("File transfer cancelled, contact unable to receive files."));
}

void MessageModel::onVideoCallDowngraded()
{
    addInfoLine(tr("Multi-party calls do not support video. Switching to voice call."));
}

void MessageModel::onFileTransferPartial(int reason)
{
    const auto* ft = qobject_cast<const FTAdapter*>(sender());
    // Just reason 0 is reported here. formatName also escapes the file name, which could otherwise
    // be read as markup in the rich-text line.
    if (!ft || reason != 0)
        return;
    //: WARNING
    addInfoLine(tr("Received file %1 appears to be corrupted.")
                    .arg(ChatInfoModel::formatName(ft->getFileName())));
}

void MessageModel::onFileTransferRejected(int reason)
{
    const auto* ft = qobject_cast<const FTAdapter*>(sender());
    if (!ft)
        return;
    // Other reasons add no line. Reason 2 names the remote party, reason 3 the file.
    if (reason == 2)
        //: ERROR
        addInfoLine(tr("%1 tried to send a type of file that you are not allowed to receive.")
                        .arg(ChatInfoModel::formatName(participantName(ft->getRemoteParty()))));
    else if (reason == 3)
        //: ERROR
        addInfoLine(tr("You tried to send a file %1 that is being used by someone else.")
                        .arg(ChatInfoModel::formatName(ft->getFileName())));
}

bool MessageModel::isUnsafeToOpen(const QString& path) const
{
    const QFileInfo info(path);
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (info.permissions() & exec)
        return true;
    // Lower-cased so that "Setup.EXE" matches as well. The list is compared case-sensitively, so
    // its entries have to be lower-case and without the dot.
    const QString name = info.fileName().toLower();
    // A desktop entry can describe a program to start without having an execute bit itself.
    if (name.endsWith(QLatin1String(".desktop")))
        return true;
    AppContext* app = AppContext::instance();
    const QPointer<Zelq::Sessions::SessionManagerBase> session = app ? app->getCurrentSession() : nullptr;
    const Zelq::Controllers::FtController* rules = session ? session->ftController() : nullptr;
    if (!rules)
        return false;
    // Every suffix counts, so "report.pdf.exe" is refused as an executable.
    const QStringList prohibited = rules->forbiddenExtensions();
    const QStringList parts = name.split(QLatin1Char('.'));
    // Part 0 is the name before the first dot, so a file called just "exe" does not match here,
    // while ".exe" splits into an empty part and "exe" and is compared.
    for (int i = 1; i < parts.size(); ++i) {
        if (prohibited.contains(parts.at(i)))
            return true;
    }
    return false;
}

void MessageModel::openFileClicked(const QVariant& id)
{
    // Without a transfer model, as after removeFtModel, an id leads to no transfer and the click
    // is only logged.
    FTAdapter* ft = m_FtModel ? m_FtModel->getFt(id.toString()) : nullptr;
    if (!ft) {
        KWO_LOG(4) << "ft is NULL";
        return;
    }
    const QString path = ft->getLocalFilePath();
    KWO_LOG(1) << "File: " << path;
    if (!ft->checkFileExistence()) {
        KWO_LOG(1) << "File does not exist";
        return;
    }
    // A received file is the peer's: never run it, show where it is instead.
    if (isUnsafeToOpen(path)) {
        KWO_LOG(2) << "Not opening " << path << ": it may run code; showing its folder";
        Zelq::Utils::Path::showInFolder(path);
        return;
    }
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    KWO_LOG(1) << "Opening file " << (opened ? "succeeded." : "failed.");
}

void MessageModel::showFileInFolderClicked(const QVariant& id)
{
    KWO_LOG(1) << "id: " << id.toString() << " model: " << m_FtModel.data();
    FTAdapter* ft = m_FtModel ? m_FtModel->getFt(id.toString()) : nullptr;
    if (!ft) {
        KWO_LOG(4) << "ft is NULL";
        return;
    }
    const QString path = ft->getLocalFilePath();
    KWO_LOG(1) << "ft: " << ft;
    KWO_LOG(1) << "Showing file in folder: " << path;
    if (ft->checkFileExistence())
        Zelq::Utils::Path::showInFolder(path);
    else
        KWO_LOG(1) << "File does not exist";
}

} // namespace Chat
} // namespace Models
