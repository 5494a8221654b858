// The two ways a call names the contact made for it.
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

void IContact::rename(const QString& name) { setProperty(Properties::DisplayName, name); }

void IContact::setDisplayNameForCall(const QString& name)
{
    if (m_DisplayNameForCall == name)
        return;
    m_DisplayNameForCall = name;
    updateDisplayName();
    emit nameChanged();
    emit callDisplayNameChanged();
}

} // namespace Contacts
} // namespace Zelq
