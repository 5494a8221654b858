#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

Contacts::Contacts(QObject* parent) : QObject(parent), m_OwnContact(new IContact(this)) {}
Contacts::~Contacts() = default;

Utils::SharedPointer<IContact> Contacts::ownContact() const { return m_OwnContact; }

void Contacts::updateFuriganaSelected()
{
    const bool before = IContact::isFuriganaSelected();
    IContact::updateFuriganaSelected();
    if (IContact::isFuriganaSelected() != before)
        emit furiganaSelectedChanged();
}

} // namespace Contacts
} // namespace Zelq
