// Finding the stored contact of a caller's address.
#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/PhoneNumberParser.h>
#include <Zelq/Utils/SipUriParser.h>

namespace Zelq {
namespace Contacts {

// Tries the address first and, if byNumbers is set, the phone numbers after it. With matchable
// set, the address is only trimmed; otherwise the URI parser reduces it first.
Utils::SharedPointer<IContact> Contacts::lookupByAddress(const QString& address, bool matchable, bool byNumbers) const
{
    const QString key = matchable ? address.trimmed() : Utils::SipUriParser(nullptr).matchableUri(address);
    if (key.isEmpty())
        return {};
    if (Utils::SharedPointer<IContact> byJid = getContactByJid(key))
        return byJid;
    if (!byNumbers || !Utils::PhoneNumberParser::isValidPhoneNumber(key))
        return {};
    const QString number = Utils::PhoneNumberParser::normalizePhoneNumber(key);
    // Both sides are normalized, so different spellings of a number can meet. This walks the whole
    // table, and if contacts share a number, the first one reached wins.
    for (const QPointer<IContact>& stored : m_ById) {
        if (!stored || stored == m_OwnContact)
            continue;
        for (const auto& entry : stored->getPhoneEntries()) {
            if (Utils::PhoneNumberParser::normalizePhoneNumber(entry.second) == number)
                return stored.data();
        }
    }
    return {};
}

} // namespace Contacts
} // namespace Zelq
