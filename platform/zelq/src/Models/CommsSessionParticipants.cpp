/*
 * Keeps the participants of a session as a flat list model that owns the objects added to it and
 * deletes them on removal or with itself. Additions and removals wrap the change of the list in
 * Qt's row notifications and then announce the new count. A participant's own change signal comes
 * back through onParticipantChanged and becomes dataChanged for its row. The report methods turn
 * events into signals that carry names, and ignore participants that are not in the list.
 */
#include <Zelq/Models/CommsSessionParticipants.h>

#include <Zelq/Contacts/IContact.h>

#include <Zelq/Data/CommsSessionParticipant.h>

#include <memory>

namespace Zelq {
namespace Models {

CommsSessionParticipants::CommsSessionParticipants(QObject* parent) : QAbstractListModel(parent) {}

CommsSessionParticipants::~CommsSessionParticipants() { qDeleteAll(m_Participants); }

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipants() const
{
    return m_Participants;
}

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipants(const QList<int>& ids) const
{
    // The result follows the order of the model, not that of ids, and an id without a match is
    // left out: with participants 1, 2 and 3, the ids 3, 9, 1 give 1 and then 3.
    QList<Data::CommsSessionParticipant*> found;
    for (Data::CommsSessionParticipant* participant : m_Participants)
        if (ids.contains(participant->getId()))
            found << participant;
    return found;
}

QList<Data::CommsSessionParticipant*> CommsSessionParticipants::getParticipantsExcludeSelf() const
{
    QList<Data::CommsSessionParticipant*> others;
    for (Data::CommsSessionParticipant* participant : m_Participants)
        if (!participant->isOwnParticipant())
            others << participant;
    return others;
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
    // A pointer held twice would be deleted twice by the destructor, and the loops over the list
    // rely on finding no null.
    if (!participant || m_Participants.contains(participant))
        return;
    const int row = m_Participants.size();
    beginInsertRows(QModelIndex(), row, row);
    // The list deletes its participants itself, so no QObject parent may do so as well.
    participant->setParent(nullptr);
    m_Participants.append(participant);
    connect(participant, &Data::CommsSessionParticipant::changed, this,
            &CommsSessionParticipants::onParticipantChanged);
    if (Contacts::IContact* contact = participant->getContact()) {
        // A name arrives through either signal (a merge of server data only says modified);
        // the participant is the context, so its contact's renames stop with it.
        auto name = std::make_shared<QString>(contact->getDisplayName());
        // Both connections share one stored name, the last one announced, so a rename that raises
        // both signals is emitted once.
        auto renamed = [this, contact, name] {
            const QString now = contact->getDisplayName();
            if (now == *name)
                return;
            *name = now;
            emit participantNameChanged(contact->getId(), now);
        };
        connect(contact, &Contacts::IContact::nameChanged, participant, renamed);
        connect(contact, &Contacts::IContact::modified, participant, renamed);
    }
    endInsertRows();
    emit participantsCountChanged();
    if (participant->isReader())
        emit readersChanged();
}

bool CommsSessionParticipants::removeParticipant(Data::CommsSessionParticipant* participant)
{
    // A null or unknown pointer is not found, and is then neither removed nor deleted.
    const int row = m_Participants.indexOf(participant);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_Participants.removeAt(row);
    endRemoveRows();
    // Read before the delete, because readersChanged goes out only once the participant is gone
    // from the list.
    const bool reader = participant->isReader();
    delete participant;
    emit participantsCountChanged();
    if (reader)
        emit readersChanged();
    return true;
}

void CommsSessionParticipants::reportJoined(Data::CommsSessionParticipant* participant)
{
    if (m_Participants.contains(participant))
        emit participantsJoinedChat({participant->getName()});
}

void CommsSessionParticipants::reportLeft(Data::CommsSessionParticipant* participant, int affiliation, int reason)
{
    if (!m_Participants.contains(participant))
        return;
    // Copied first, because removeParticipant deletes the object and the signal still needs the
    // name. The caller's pointer is dangling after this call.
    const QString name = participant->getName();
    participant->setChatAffiliation(affiliation);
    participant->setParticipantLeaveReason(reason);
    removeParticipant(participant);
    emit participantLeftChat(name, Data::CommsSessionParticipant::ChatAffiliation(affiliation),
                             Data::CommsSessionParticipant::ParticipantLeaveReason(reason));
}

void CommsSessionParticipants::reportGuestPending(Data::CommsSessionParticipant* guest)
{
    if (m_Participants.contains(guest))
        emit participantGuestPending(guest->getName());
}

void CommsSessionParticipants::reportGuestAccepted(Data::CommsSessionParticipant* guest)
{
    if (m_Participants.contains(guest))
        emit guestParticipantAccepted(guest->getName());
}

void CommsSessionParticipants::onParticipantChanged()
{
    // Works as a connected slot: outside signal delivery sender() is null, the row is -1 and
    // nothing happens.
    auto* participant = qobject_cast<Data::CommsSessionParticipant*>(sender());
    const int row = m_Participants.indexOf(participant);
    if (row < 0)
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
    // The slot is not told which property changed, so a change of reader state has to be assumed.
    emit readersChanged();
}

int CommsSessionParticipants::rowCount(const QModelIndex& parent) const
{
    // A flat list has no rows below a row, so a valid parent counts zero.
    return parent.isValid() ? 0 : m_Participants.size();
}

QVariant CommsSessionParticipants::data(const QModelIndex& index, int role) const
{
    // Also turns away indexes of another model and rows past the end, which keeps at() below
    // within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    Data::CommsSessionParticipant* participant = m_Participants.at(index.row());
    switch (role) {
    case NameRole:
        return participant->getName();
    case ParticipantRole:
        // Stored as a plain QObject pointer, so readers must ask for that type and cast it, as the
        // sort proxy does.
        return QVariant::fromValue<QObject*>(participant);
    case GuestPendingRole:
        return participant->isGuestPending();
    case ReaderRole:
        return participant->isReader();
    case OwnRole:
        return participant->isOwnParticipant();
    case ContactRole:
        return QVariant::fromValue<QObject*>(participant->getContact());
    case PluvoParticipantRoleRole:
        return participant->getPluvoParticipantRole();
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
            {OwnRole, "isOwnParticipant"},
            {ContactRole, "contactOnDemand"},
            {PluvoParticipantRoleRole, "pluvoParticipantRole"}};
}

} // namespace Models
} // namespace Zelq
