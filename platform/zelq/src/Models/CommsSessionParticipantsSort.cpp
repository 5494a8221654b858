/*
 * Sorts and filters a participants model. Rows are compared by group when the source supplies one,
 * then by own participant if asked for, then by a name text taken from the contact, and last by
 * source row. The filter narrows the rows by reader state and by text in the participant's name.
 * The options come in at construction, and a later change of the sort field evaluates order and
 * filter again.
 */
#include <Zelq/Models/CommsSessionParticipantsSort.h>

#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Models/GroupedParticipants.h>

namespace Zelq {
namespace Models {

namespace {
// The text a participant sorts by: the chosen name field of its contact, else its name.
QString sortText(const QModelIndex& index, Helper::PrimarySortField field)
{
    auto* participant = qobject_cast<Data::CommsSessionParticipant*>(
        index.data(CommsSessionParticipants::ParticipantRole).value<QObject*>());
    Contacts::IContact* contact = participant ? participant->getContact() : nullptr;
    if (contact) {
        const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
        const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
        const QString key = field == Helper::FirstName ? first + QLatin1Char(' ') + last
                                                       : last + QLatin1Char(' ') + first;
        // Trimming covers a missing half: "Ann" without a last name gives "Ann" for either field.
        // With both missing only the space is left, and the participant's name is used instead.
        if (!key.trimmed().isEmpty())
            return key.trimmed();
    }
    return index.data(CommsSessionParticipants::NameRole).toString();
}
} // namespace

CommsSessionParticipantsSort::CommsSessionParticipantsSort(Helper::PrimarySortField field, bool ownFirst,
                                                           const QString& filterText, bool readersOnly,
                                                           QObject* parent)
    : QSortFilterProxyModel(parent), m_Field(field), m_OwnFirst(ownFirst), m_FilterText(filterText),
      m_ReadersOnly(readersOnly)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    // Dynamic sorting keeps an order only after a column has been chosen, so this call is what
    // turns it on.
    sort(0);
}

void CommsSessionParticipantsSort::changePrimarySortField(Helper::PrimarySortField field)
{
    if (field == m_Field)
        return;
    m_Field = field;
    invalidate();
}

QString CommsSessionParticipantsSort::getNames(int row) const
{
    QStringList names;
    // Rows are those of the sorted view. With Ann, Bob and Cy, row 1 gives "Bob, Cy"; a row past
    // the end gives an empty string.
    for (int r = qMax(0, row); r < rowCount(); ++r)
        names << index(r, 0).data(CommsSessionParticipants::NameRole).toString();
    return names.join(QStringLiteral(", "));
}

bool CommsSessionParticipantsSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // A grouping source keeps its groups; -1 when the source does not group.
    const QVariant leftGroup = left.data(GroupedParticipants::GroupRole);
    const QVariant rightGroup = right.data(GroupedParticipants::GroupRole);
    if (leftGroup.isValid() && rightGroup.isValid() && leftGroup.toInt() != rightGroup.toInt())
        return leftGroup.toInt() < rightGroup.toInt();
    // Checked after the groups, so the own participant leads its group and not the whole list.
    if (m_OwnFirst) {
        const bool leftOwn = left.data(CommsSessionParticipants::OwnRole).toBool();
        const bool rightOwn = right.data(CommsSessionParticipants::OwnRole).toBool();
        if (leftOwn != rightOwn)
            return leftOwn;
    }
    const int order = QString::localeAwareCompare(sortText(left, m_Field).toLower(),
                                                  sortText(right, m_Field).toLower());
    if (order != 0)
        return order < 0;
    // Both indexes belong to the source, so equal names keep the source's order.
    return left.row() < right.row();
}

bool CommsSessionParticipantsSort::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_ReadersOnly && !index.data(CommsSessionParticipants::ReaderRole).toBool())
        return false;
    // Matches the participant's name, which can differ from the contact text that decides the
    // order.
    return m_FilterText.isEmpty()
           || index.data(CommsSessionParticipants::NameRole).toString().contains(m_FilterText, Qt::CaseInsensitive);
}

} // namespace Models
} // namespace Zelq
