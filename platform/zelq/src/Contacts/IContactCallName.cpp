// The name and number a call shows for a contact.
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

QString IContact::getCallDisplayName() const
{
    const QString name = getName();
    if (!name.isEmpty())
        return name;
    if (!m_DisplayNameForCall.isEmpty())
        return m_DisplayNameForCall;
    const QString number = getNumber();
    return number.isEmpty() ? getJid() : number;
}

QString IContact::getNumber() const { return getProperty(Properties::WorkPhone).toString(); }

void IContact::setNumber(const QString& number) { setProperty(Properties::WorkPhone, number); }

} // namespace Contacts
} // namespace Zelq
