#pragma once

#include <QAbstractListModel>

namespace Zelq {
namespace Contacts {
class Contacts;
}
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

// The chat message list of one conversation and its participants.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT
public:
    MessageModel(Zelq::Models::ChatModel* chatModel, QAbstractItemModel* fileTransferModel,
                 Zelq::Controllers::CommunicationSession* session,
                 Zelq::Contacts::Contacts* contacts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Sender names come from the conversation's participants.
    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);

private:
    Zelq::Models::ChatModel* m_ChatModel;
    QAbstractItemModel* m_FileTransferModel;
    Zelq::Controllers::CommunicationSession* m_Session;
    Zelq::Contacts::Contacts* m_Contacts;
    Zelq::Models::CommsSessionParticipants* m_Participants = nullptr;
};

} // namespace Chat
} // namespace Models
