#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

namespace {
QString userPartOf(QString address)
{
    if (address.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive))
        address = address.mid(4);
    return address.section(QLatin1Char('@'), 0, 0);
}
} // namespace

Utils::SharedPointer<IContact> Contacts::getContactByUserPart(const QString& userPart) const
{
    if (userPart.isEmpty())
        return {};
    IContact* found = nullptr;
    for (const QPointer<IContact>& contact : m_ById) {
        if (!contact || (found && found->getId() < contact->getId()))
            continue;
        for (const QString& address : {contact->getJid(), contact->getProperty(Properties::SipAddress).toString()}) {
            if (!address.isEmpty() && userPartOf(address).compare(userPart, Qt::CaseInsensitive) == 0) {
                found = contact.data();
                break;
            }
        }
    }
    return found;
}

} // namespace Contacts
} // namespace Zelq
