/*
 * Decides whether a contact identifies anybody: one name, Jid or PluvoGuid that is more than white
 * space suffices, and failing those a single phone entry does.
 */
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

bool IContact::isValid() const
{
    static const Properties::Key naming[] = {Properties::DisplayName, Properties::FirstName, Properties::LastName,
                                             Properties::Jid, Properties::PluvoGuid};
    for (Properties::Key key : naming)
        if (!getProperty(key).toString().trimmed().isEmpty())
            return true;
    return !getPhoneEntries().isEmpty();
}

} // namespace Contacts
} // namespace Zelq
