// Contacts of the participants that message search hits name.
#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

namespace {
// Both kinds of key share m_MadeForSearch; the prefixes keep a JID and a GUID with the same text
// apart.
const QString kJidPrefix = QStringLiteral("jid:");
const QString kGuidPrefix = QStringLiteral("guid:");
} // namespace

// Looks at the user's own contact, then the stored ones, then those made by earlier calls. A new
// one is made only if create is set; without it, a contact made earlier is not returned either.
Utils::SharedPointer<IContact> Contacts::getCreateContact(const QString& jid, bool create, bool)
{
    if (jid.isEmpty())
        return {};
    if (Utils::SharedPointer<IContact> own = ownContact())
        if (own->getJid().compare(jid, Qt::CaseInsensitive) == 0)
            return own;
    if (Utils::SharedPointer<IContact> stored = getContactByJid(jid))
        return stored;
    if (!create)
        return {};
    // The lower-cased key lets spellings that differ in case share one contact. The QPointer turns
    // null once that contact is deleted, and the same slot is then filled again.
    QPointer<IContact>& made = m_MadeForSearch[kJidPrefix + jid.toLower()];
    if (!made) {
        made = createContact().Ptr();
        // Kept out of the list's look-up tables: the contact is nobody the user stored.
        made->merge({{Properties::Jid, jid}}, {}, nullptr);
    }
    return made.data();
}

// The same search by GUID, but with no way to decline creation: a null result means an empty guid.
Utils::SharedPointer<IContact> Contacts::getCreateContactByPluvoId(const QString& guid, bool)
{
    if (guid.isEmpty())
        return {};
    if (Utils::SharedPointer<IContact> own = ownContact())
        if (own->getPluvoGuid().compare(guid, Qt::CaseInsensitive) == 0)
            return own;
    if (Utils::SharedPointer<IContact> stored = getContactByProperty(Properties::PluvoGuid, guid))
        return stored;
    QPointer<IContact>& made = m_MadeForSearch[kGuidPrefix + guid.toLower()];
    if (!made) {
        made = createContact().Ptr();
        // The contact keeps the GUID as spelled in the first request; only the key is lower-cased.
        made->merge({{Properties::PluvoGuid, guid}}, {}, nullptr);
    }
    return made.data();
}

} // namespace Contacts
} // namespace Zelq
