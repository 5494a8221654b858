#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

Contacts::Contacts(QObject* parent) : QObject(parent), m_OwnContact(new IContact(this)) {}
Contacts::~Contacts() = default;

Utils::SharedPointer<IContact> Contacts::ownContact() const { return m_OwnContact; }

Utils::SharedPointer<IContact> Contacts::getContactByJid(const QString& jid) const
{
    if (jid.isEmpty())
        return {};
    for (const QPointer<IContact>& contact : m_Contacts) {
        if (contact && contact->getJid().compare(jid, Qt::CaseInsensitive) == 0)
            return contact.data();
    }
    return {};
}

void Contacts::add(IContact* contact)
{
    if (!contact || m_Contacts.contains(contact))
        return;
    contact->setParent(this);
    m_Contacts.removeAll(nullptr);
    m_Contacts.append(contact);
}

void Contacts::updateFuriganaSelected()
{
    const bool before = IContact::isFuriganaSelected();
    IContact::updateFuriganaSelected();
    if (IContact::isFuriganaSelected() != before)
        emit furiganaSelectedChanged();
}

} // namespace Contacts
} // namespace Zelq
