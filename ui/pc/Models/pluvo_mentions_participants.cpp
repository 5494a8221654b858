/*
 * Narrows a list of session participants to those whose name fits a typed word, and adds three
 * roles to what the source model gives. setFilterWord() stores the word and has Qt run
 * filterAcceptsRow() on the source rows again. Both the filter and the added contact and role
 * lookups reach the participant object through the source's ParticipantRole. countChanged keeps
 * the count property in step with the rows.
 */
#include "Models/pluvo_mentions_participants.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QRegularExpression>

namespace Models {

namespace {
// Works for source and proxy indexes alike, since data() forwards ParticipantRole to the source;
// null when the row holds no such object.
Zelq::Data::CommsSessionParticipant* mentionParticipantAt(const QModelIndex& index)
{
    return qobject_cast<Zelq::Data::CommsSessionParticipant*>(
        index.data(Zelq::Models::CommsSessionParticipants::ParticipantRole).value<QObject*>());
}
} // namespace

PluvoMentionsParticipants::PluvoMentionsParticipants(QObject* parent) : QSortFilterProxyModel(parent)
{
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &PluvoMentionsParticipants::countChanged);
    // A reset or a layout change does not come as row signals, so the count is announced for them
    // separately.
    connect(this, &QAbstractItemModel::modelReset, this, &PluvoMentionsParticipants::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &PluvoMentionsParticipants::countChanged);
}

void PluvoMentionsParticipants::setFilterWord(const QString& word)
{
    if (word == m_Word)
        return;
    m_Word = word;
    invalidateFilter();
    emit countChanged();
}

int PluvoMentionsParticipants::rowCount(const QModelIndex& parent) const
{
    return QSortFilterProxyModel::rowCount(parent);
}

bool PluvoMentionsParticipants::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_Word.isEmpty())
        return true;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    // The name people know the participant by; a participant without contact has its own.
    Zelq::Data::CommsSessionParticipant* participant = mentionParticipantAt(source);
    Zelq::Contacts::IContact* contact = participant ? participant->getContact() : nullptr;
    const QString name = contact ? contact->getDisplayName() : source.data(Qt::DisplayRole).toString();
    // Any part may match, not just the first: for "Anna Berg" the words "an" and "BE" accept the
    // row, "erg" does not.
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part.startsWith(m_Word, Qt::CaseInsensitive))
            return true;
    return false;
}

QVariant PluvoMentionsParticipants::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case ItemTypeRole:
        return index.isValid() ? QVariant(kParticipantItemType) : QVariant();
    case ContactOnDemandRole: {
        Zelq::Data::CommsSessionParticipant* participant = index.isValid() ? mentionParticipantAt(index) : nullptr;
        // Without a participant or contact this holds a null QObject pointer, where the role below
        // gives an invalid QVariant.
        return QVariant::fromValue<QObject*>(participant ? participant->getContact() : nullptr);
    }
    case PluvoParticipantRole: {
        Zelq::Data::CommsSessionParticipant* participant = index.isValid() ? mentionParticipantAt(index) : nullptr;
        return participant ? QVariant(participant->getPluvoParticipantRole()) : QVariant();
    }
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

QHash<int, QByteArray> PluvoMentionsParticipants::roleNames() const
{
    // Starts from the inherited names, so that the source's roles stay reachable by name beside
    // the added ones.
    QHash<int, QByteArray> names = QSortFilterProxyModel::roleNames();
    names.insert(ItemTypeRole, "itemType");
    names.insert(ContactOnDemandRole, "contactOnDemand");
    names.insert(PluvoParticipantRole, "pluvoParticipantRole");
    return names;
}

} // namespace Models
