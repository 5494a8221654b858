#include <Zelq/Models/CommsSessionParticipants.h>

#include <Zelq/Data/CommsSessionParticipant.h>

namespace Zelq {
namespace Models {

CommsSessionParticipants::CommsSessionParticipants(QObject* parent) : QAbstractListModel(parent) {}

CommsSessionParticipants::~CommsSessionParticipants() { qDeleteAll(m_Participants); }

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipants() const
{
    return m_Participants;
}

bool CommsSessionParticipants::hasPendingGuestParticipants() const
{
    for (Data::CommsSessionParticipant* participant : m_Participants) {
        if (participant->isGuestPending())
            return true;
    }
    return false;
}

Data::CommsSessionParticipant* CommsSessionParticipants::getOwnParticipant() const
{
    for (Data::CommsSessionParticipant* participant : m_Participants) {
        if (participant->isOwnParticipant())
            return participant;
    }
    return nullptr;
}

void CommsSessionParticipants::addParticipant(Data::CommsSessionParticipant* participant)
{
    if (!participant || m_Participants.contains(participant))
        return;
    const int row = m_Participants.size();
    beginInsertRows(QModelIndex(), row, row);
    participant->setParent(nullptr);
    m_Participants.append(participant);
    connect(participant, &Data::CommsSessionParticipant::changed, this,
            &CommsSessionParticipants::onParticipantChanged);
    endInsertRows();
    emit participantsCountChanged();
    if (participant->isReader())
        emit readersChanged();
}

bool CommsSessionParticipants::removeParticipant(Data::CommsSessionParticipant* participant)
{
    const int row = m_Participants.indexOf(participant);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_Participants.removeAt(row);
    endRemoveRows();
    const bool reader = participant->isReader();
    delete participant;
    emit participantsCountChanged();
    if (reader)
        emit readersChanged();
    return true;
}

void CommsSessionParticipants::onParticipantChanged()
{
    auto* participant = qobject_cast<Data::CommsSessionParticipant*>(sender());
    const int row = m_Participants.indexOf(participant);
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
    emit readersChanged();
}

int CommsSessionParticipants::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Participants.size();
}

QVariant CommsSessionParticipants::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    Data::CommsSessionParticipant* participant = m_Participants.at(index.row());
    switch (role) {
    case NameRole:
        return participant->getName();
    case ParticipantRole:
        return QVariant::fromValue<QObject*>(participant);
    case GuestPendingRole:
        return participant->isGuestPending();
    case ReaderRole:
        return participant->isReader();
    case OwnRole:
        return participant->isOwnParticipant();
    default:
        return {};
    }
}

QHash<int, QByteArray> CommsSessionParticipants::roleNames() const
{
    return {{NameRole, "name"},
            {ParticipantRole, "participant"},
            {GuestPendingRole, "isGuestPending"},
            {ReaderRole, "isReader"},
            {OwnRole, "isOwnParticipant"}};
}

} // namespace Models
} // namespace Zelq
