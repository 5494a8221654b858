// Addresses the user types to add a participant.
#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>

#include <QRegularExpression>

namespace Zelq {
namespace Contacts {

namespace {
// Trims the text and cuts off one leading scheme in any letter case: " SIP:100 " gives "100",
// while "sip:tel:5" gives "tel:5".
QString bareAddress(const QString& address)
{
    QString text = address.trimmed();
    for (const char* scheme : {"sip:", "xmpp:", "tel:"}) {
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
            text = text.mid(int(qstrlen(scheme)));
            break;
        }
    }
    return text;
}

// Accepts text with a single @ and no spaces, or a number that begins with a digit after an
// optional plus: "+49 (30) 12" passes, "(030) 12" does not.
bool isAddressOrNumber(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9][0-9 ()-]*$"));
    return address.match(text).hasMatch() || number.match(text).hasMatch();
}
} // namespace

// Prefers the user's own contact, then a stored one, and otherwise makes an ad hoc contact. Unlike
// getCreateContact it keeps no record of what it made, so the same unknown address gives a new
// contact at each call.
Utils::SharedPointer<IContact> Contacts::resolveAddress(const QString& address)
{
    const QString bare = bareAddress(address);
    if (!isAddressOrNumber(bare))
        return {};
    if (Utils::SharedPointer<IContact> own = ownContact()) {
        if (own->getJid().compare(bare, Qt::CaseInsensitive) == 0)
            return own;
    }
    if (Utils::SharedPointer<IContact> stored = getContactByJid(bare))
        return stored;
    Utils::SharedPointer<IContact> adHoc = createContact();
    adHoc->setAdHoc(true);
    // The @ decides which property is filled, as a phone number cannot contain one.
    adHoc->setProperty(bare.contains(QLatin1Char('@')) ? Properties::Jid : Properties::WorkPhone, bare);
    return adHoc;
}

bool Contacts::isOwnContact(const IContact* contact) const
{
    // The null test matters while m_OwnContact is unset: without it, null would count as the user.
    return contact && contact == m_OwnContact;
}

Utils::SharedPointer<IContact> Contacts::createContact()
{
    // The -1 stands in until the next line gives the real id, one above the last one handed out.
    Utils::SharedPointer<IContact> contact = createContact(-1);
    contact->setId(++m_LastId);
    return contact;
}

} // namespace Contacts
} // namespace Zelq
