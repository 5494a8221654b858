// A contact made from a search hit.
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

// Takes the hit only if a naming property holds more than white space; otherwise nothing is
// written and the contact stays as it was. A lone work phone is enough, a display name of two
// blanks is not. The second map and the flag are ignored.
bool IContact::setProperties(const QMap<Properties::Key, QVariant>& properties,
                             const QMap<Properties::Key, QVariant>&, bool)
{
    static const Properties::Key naming[] = {Properties::DisplayName, Properties::Key(2), Properties::FirstName,
                                             Properties::LastName,    Properties::Jid,    Properties::PluvoGuid,
                                             Properties::WorkPhone};
    bool namesSomebody = false;
    for (Properties::Key key : naming)
        namesSomebody = namesSomebody || !properties.value(key).toString().trimmed().isEmpty();
    if (!namesSomebody)
        return false;
    // Copies every entry, not just the naming ones; keys the hit lacks are left untouched.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        setProperty(it.key(), it.value());
    return true;
}

} // namespace Contacts
} // namespace Zelq
