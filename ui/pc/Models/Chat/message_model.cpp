#include "Models/Chat/message_model.h"

namespace Models {
namespace Chat {

MessageModel::MessageModel(Zelq::Models::ChatModel* chatModel, QAbstractItemModel* fileTransferModel,
                           Zelq::Controllers::CommunicationSession* session,
                           Zelq::Contacts::Contacts* contacts, QObject* parent)
    : QAbstractListModel(parent)
    , m_ChatModel(chatModel)
    , m_FileTransferModel(fileTransferModel)
    , m_Session(session)
    , m_Contacts(contacts)
{
}

int MessageModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant MessageModel::data(const QModelIndex&, int) const { return QVariant(); }

void MessageModel::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    m_Participants = participants;
}

} // namespace Chat
} // namespace Models
