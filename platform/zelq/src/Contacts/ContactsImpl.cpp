/*
 * Holds contacts kept outside the stored list, each person once. createContact() makes a loose
 * contact, and addContact() adopts it and adds it to the model, unless the same person is already
 * there. The model's rows are the only record of what is held, so lookups and removals go through
 * them. getModel() offers the rows as they are or with presence addresses as their text.
 */
#include <Zelq/Contacts/ContactsImpl.h>

#include <Zelq/Contacts/ContactsImplModel.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QIdentityProxyModel>

namespace Zelq {
namespace Contacts {

namespace {
// What makes two hits the same person.
QString containerKeyOf(const IContact* contact)
{
    // The first identifier that is not empty decides, in this order, and case is ignored: a
    // contact without a Jid but with the SipAddress "ABC" gets the key "abc".
    QString key = contact->getJid();
    if (key.isEmpty())
        key = contact->getProperty(Properties::SipAddress).toString();
    if (key.isEmpty())
        key = contact->getProperty(Properties::Key(2)).toString();
    if (key.isEmpty())
        key = contact->getPluvoGuid();
    return key.toLower();
}
} // namespace

ContactsImpl::ContactsImpl(const Configuration::Config* config, Sessions::SessionManagerBase* session,
                           QObject* parent)
    : QObject(parent), m_Config(config), m_Session(session), m_Model(new ContactsImplModel(this))
{
}

ContactsImpl::~ContactsImpl()
{
    // Views may still hold the model in this turn of the loop: it goes with the container,
    // the contacts with it.
    qDeleteAll(m_Model->takeAll());
}

// The contact has no parent yet, so it belongs to the caller until addContact() accepts it.
IContact* ContactsImpl::createContact(int id)
{
    auto* contact = new IContact;
    contact->setId(id);
    contact->setNotStored(true);
    contact->setOutsideList(true);
    return contact;
}

// A refused contact is not adopted and stays with the caller. One without any identifier is
// compared by pointer only, so several of them can be held side by side.
bool ContactsImpl::addContact(IContact* contact, bool, bool, bool)
{
    if (!contact)
        return false;
    const QString key = containerKeyOf(contact);
    for (const QPointer<IContact>& held : qAsConst(m_Model->m_Rows)) {
        if (held == contact)
            return false;
        if (held && !key.isEmpty() && containerKeyOf(held) == key)
            return false;
    }
    // removeAndDeleteContact() recognizes held contacts by this parent.
    contact->setParent(this);
    m_Model->append(contact);
    emit syncContactMyRoomAction(contact);
    return true;
}

// The rows go at once, the contacts only when control returns to the event loop, so callers
// further up the stack may still use them.
void ContactsImpl::reset()
{
    for (IContact* contact : m_Model->takeAll())
        contact->deleteLater();
}

namespace {
// The rows as presence on demand reads them: the address to follow as the display text.
class PresenceAddressModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        auto* contact = qobject_cast<IContact*>(
            QIdentityProxyModel::data(index, ContactsImplModel::ContactRole).value<QObject*>());
        if (!contact)
            return QVariant();
        // The presence address goes first; the Jid steps in when there is none.
        const QString address = contact->presence()->getAddress();
        return address.isEmpty() ? contact->getJid() : address;
    }
};
} // namespace

QAbstractItemModel* ContactsImpl::getModel(int kind)
{
    if (kind != PresenceKind)
        return m_Model;
    // Built on first demand and then reused. As a proxy it passes on the row changes of m_Model by
    // itself.
    if (!m_PresenceModel) {
        auto* model = new PresenceAddressModel(this);
        model->setSourceModel(m_Model);
        m_PresenceModel = model;
    }
    return m_PresenceModel;
}

// The keys are row numbers at the time of the call, not contact ids. A deleted contact leaves a
// gap: with row 1 gone, the keys are 0 and 2.
QMap<int, Utils::SharedPointer<IContact>> ContactsImpl::getContacts() const
{
    QMap<int, Utils::SharedPointer<IContact>> contacts;
    for (int i = 0; i < m_Model->m_Rows.size(); ++i)
        if (m_Model->m_Rows.at(i))
            contacts.insert(i, Utils::SharedPointer<IContact>(m_Model->m_Rows.at(i).data()));
    return contacts;
}

Utils::SharedPointer<IContact> ContactsImpl::getContactByPluvoUid(const QString& guid) const
{
    if (guid.isEmpty())
        return {};
    for (const QPointer<IContact>& held : qAsConst(m_Model->m_Rows))
        if (held && held->getPluvoGuid().compare(guid, Qt::CaseInsensitive) == 0)
            return Utils::SharedPointer<IContact>(held.data());
    return {};
}

void ContactsImpl::removeAndDeleteContact(IContact* contact)
{
    // Contacts that were never adopted here are left alone.
    if (!contact || contact->parent() != this)
        return;
    m_Model->remove(contact);
    contact->deleteLater();
}

// Views are told to read all rows again, as the displayed names may depend on this setting.
void ContactsImpl::updatePrimarySortField() { m_Model->touchAll(); }

void ContactsImpl::updateFuriganaSelected() { m_Model->touchAll(); }

} // namespace Contacts
} // namespace Zelq
