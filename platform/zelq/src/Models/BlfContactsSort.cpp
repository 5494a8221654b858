/*
 * Sorts contacts by name, or keeps the source order when sorting by name is off. sortText builds
 * the text that lessThan compares, with the first or the last name in front depending on m_Field.
 */
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Models/BlfContactsSort.h>

namespace Zelq {
namespace Models {

namespace {
}

BlfContactsSort::BlfContactsSort(Helper::PrimarySortField field, bool sortByName, QObject* parent)
    : QSortFilterProxyModel(parent), m_Field(field), m_SortByName(sortByName)
{
}

void BlfContactsSort::changePrimarySortField(Helper::PrimarySortField field)
{
    if (field == m_Field)
        return;
    m_Field = field;
    // The sort text depends on the field, so the rows must be sorted again.
    invalidate();
}

QString BlfContactsSort::sortText(const QModelIndex& index) const
{
    auto* contact = qobject_cast<Contacts::IContact*>(index.data(Contacts::ContactListModel::ContactRole).value<QObject*>());
    if (!contact)
        return index.data(Qt::DisplayRole).toString();
    const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
    const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
    if (first.isEmpty() && last.isEmpty())
        return contact->getDisplayName();
    // Ann Lee sorts as "Ann Lee" or "Lee Ann"; trimming removes the space left by a missing part.
    return (m_Field == Helper::FirstName ? QStringList{first, last} : QStringList{last, first})
        .join(QLatin1Char(' '))
        .trimmed();
}

bool BlfContactsSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!m_SortByName)
        return left.row() < right.row();
    const int order = QString::localeAwareCompare(sortText(left).toCaseFolded(), sortText(right).toCaseFolded());
    // Equal names fall back to the source row, which keeps their order steady.
    return order != 0 ? order < 0 : left.row() < right.row();
}

} // namespace Models
} // namespace Zelq
