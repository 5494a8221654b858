/*
 * Sorts and filters contacts by name, keeping a case-folded sort text per top-level row so that
 * repeated comparisons need not build it again. The cache is a list of texts plus a bit array that
 * tells which are filled in, both indexed by source row. lessThan sizes them, fills entries on
 * demand and compares. Signals of the source model and a change of the sort field drop what has
 * become stale before rows are sorted again. Filtering does not use the cache.
 */
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Utils/SettingsValueString.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Models {

ContactGroupSortProxy::ContactGroupSortProxy(Sessions::SessionManagerBase* session, QObject* parent)
    : QSortFilterProxyModel(parent), m_Session(session), m_Field(Helper::getPrimarySortField(session))
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setDynamicSortFilter(true);
    if (session) {
        // Follows the setting whoever writes it.
        m_Setting = new Utils::SettingsValueString(0, Setting::PrimarySortField, QString(),
                                                   session->userLocalData(), this);
        connect(m_Setting, &Utils::SettingsValueString::valueChanged, this,
                &ContactGroupSortProxy::updatePrimarySortField);
    }
}

void ContactGroupSortProxy::updatePrimarySortField()
{
    const Helper::PrimarySortField field = Helper::getPrimarySortField(m_Session);
    if (field == m_Field)
        return;
    m_Field = field;
    // The kept texts were built for the old field, so they have to go before invalidate() sorts
    // again.
    forgetAll();
    invalidate();
}

void ContactGroupSortProxy::setSourceModel(QAbstractItemModel* model)
{
    // Otherwise signals of the former model would go on clearing texts kept for the rows of the
    // new one.
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    // Texts are found by row number alone, which means nothing in another model.
    forgetAll();
    // Connected before the base class's own connections, so that a changed, added, moved or
    // removed row is forgotten before the proxy sorts again.
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    // Only top-level rows are kept, so a change below a parent leaves the cache as
                    // it is.
                    if (!topLeft.parent().isValid())
                        forgetRows(topLeft.row(), bottomRight.row());
                });
        // Inserting or removing shifts the rows behind it: after an insertion at row 2, the text
        // kept for row 5 would belong to row 6. So everything is dropped, not just the rows named.
        for (auto rowsSignal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
            connect(model, rowsSignal, this, &ContactGroupSortProxy::forgetAll);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ContactGroupSortProxy::forgetAll);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ContactGroupSortProxy::forgetAll);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ContactGroupSortProxy::forgetAll);
    }
    // Null for another kind of model, which makes the filter read through data() instead.
    m_List = qobject_cast<Contacts::ContactListModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

void ContactGroupSortProxy::forgetRows(int first, int last)
{
    // Clamped to what is kept: with six entries, rows 4 to 9 clear bits 4 and 5. The old text
    // stays until the next read overwrites it.
    for (int row = qMax(0, first); row <= last && row < m_Known.size(); ++row)
        m_Known.clearBit(row);
}

void ContactGroupSortProxy::forgetAll()
{
    m_SortTexts.clear();
    m_Known.clear();
}

void ContactGroupSortProxy::reserveRows(int row) const
{
    if (row < m_Known.size())
        return;
    // Grows to the whole source at once instead of row by row: asking for row 3 of 100 makes 100
    // entries. New bits start cleared and filled entries survive.
    const int rows = sourceModel() ? qMax(row + 1, sourceModel()->rowCount()) : row + 1;
    m_SortTexts.resize(rows);
    m_Known.resize(rows);
}

const QString& ContactGroupSortProxy::rowSortText(const QModelIndex& index) const
{
    // The row must already fit, so callers run reserveRows first. The returned reference holds
    // only until the texts are resized or cleared.
    const int row = index.row();
    if (!m_Known.testBit(row)) {
        // Folded once here, so that comparing needs no case folding.
        m_SortTexts[row] = makeSortText(index).toCaseFolded();
        m_Known.setBit(row);
    }
    return m_SortTexts.at(row);
}

QString ContactGroupSortProxy::makeSortText(const QModelIndex& index) const
{
    auto* contact = qobject_cast<Contacts::IContact*>(index.data(Contacts::ContactListModel::ContactRole).value<QObject*>());
    // A row without a contact sorts by its text for the sort role.
    if (!contact)
        return index.data(sortRole()).toString();
    QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
    QString last = contact->getProperty(Contacts::Properties::LastName).toString();
    // The account's own names of a stored contact, when the contact carries none.
    if (first.isEmpty() && last.isEmpty()) {
        const Simulation::AccountModel* account = Simulation::account();
        if (const Simulation::ContactRecord* record = account ? account->contact(contact->getJid()) : nullptr) {
            first = record->firstName;
            last = record->lastName;
        }
    }
    if (first.isEmpty() && last.isEmpty())
        return contact->getDisplayName();
    return m_Field == Helper::FirstName ? first + QLatin1Char(' ') + last
                                        : last + QLatin1Char(' ') + first;
}

void ContactGroupSortProxy::setFilterText(const QString& text)
{
    if (text == m_FilterText)
        return;
    m_FilterText = text;
    // The filter text has no part in the order, so the kept sort texts stay valid.
    invalidateFilter();
}

bool ContactGroupSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // A row has to pass this text and the base class's own filter.
    if (!m_FilterText.isEmpty() && !showsFilterText(sourceRow, sourceParent))
        return false;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool ContactGroupSortProxy::showsFilterText(int sourceRow, const QModelIndex& sourceParent) const
{
    // Qt uses -1 to mean all columns; here it falls back to the first one.
    const int column = qMax(0, filterKeyColumn());
    // A text is matched against ten thousand names at once: a row of the contact list shows
    // its contact's name, read here without the model's data.
    if (m_List && !sourceParent.isValid() && column == 0 && filterRole() == Qt::DisplayRole)
        if (const Contacts::IContact* contact = m_List->contactAt(sourceRow))
            return contact->getDisplayName().contains(m_FilterText, filterCaseSensitivity());
    return sourceModel()
        ->index(sourceRow, column, sourceParent)
        .data(filterRole())
        .toString()
        .contains(m_FilterText, filterCaseSensitivity());
}

bool ContactGroupSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    int order;
    if (!left.parent().isValid() && !right.parent().isValid()) {
        // Sized first, so that neither reference moves while the other is made.
        reserveRows(qMax(left.row(), right.row()));
        order = QString::compare(rowSortText(left), rowSortText(right), Qt::CaseSensitive);
    } else {
        // Rows below a parent are not kept.
        const auto text = [this](const QModelIndex& index) -> QString {
            if (index.parent().isValid())
                return makeSortText(index).toCaseFolded();
            reserveRows(index.row());
            return rowSortText(index);
        };
        // The lambda returns copies, so resizing the cache for one side cannot invalidate the text
        // of the other.
        order = QString::compare(text(left), text(right), Qt::CaseSensitive);
    }
    if (order != 0)
        return order < 0;
    // Equal names keep a stable order.
    return left.row() < right.row();
}

} // namespace Models
} // namespace Zelq
