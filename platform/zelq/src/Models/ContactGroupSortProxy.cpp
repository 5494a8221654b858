#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/SettingsValueString.h>

namespace Zelq {
namespace Models {

namespace {
}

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
    invalidate();
}

QString ContactGroupSortProxy::sortText(const QModelIndex& index) const
{
    auto* contact = qobject_cast<Contacts::IContact*>(index.data(Contacts::ContactListModel::ContactRole).value<QObject*>());
    if (!contact)
        return index.data(sortRole()).toString();
    const QString first = contact->getProperty(Contacts::Properties::FirstName).toString();
    const QString last = contact->getProperty(Contacts::Properties::LastName).toString();
    if (first.isEmpty() && last.isEmpty())
        return contact->getDisplayName();
    return m_Field == Helper::FirstName ? first + QLatin1Char(' ') + last
                                        : last + QLatin1Char(' ') + first;
}

bool ContactGroupSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int order = QString::compare(sortText(left), sortText(right), Qt::CaseInsensitive);
    if (order != 0)
        return order < 0;
    // Equal names keep a stable order.
    return left.row() < right.row();
}

} // namespace Models
} // namespace Zelq
