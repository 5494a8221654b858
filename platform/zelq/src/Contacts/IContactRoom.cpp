/*
 * Reads a contact's conference number, id and the two PINs from its properties on each call; no
 * copy is kept, so a changed property shows at the next read.
 */
#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

QString IContact::getRoomNumber() const { return getProperty(Properties::ConferenceNumber).toString(); }

// The argument plays no part in the answer.
QString IContact::getRoomNumber(const QString&) const { return getRoomNumber(); }

QString IContact::getConferenceId() const { return getProperty(Properties::ConferenceId).toString(); }

QString IContact::getSecurityCode() const { return getProperty(Properties::ConferencePin).toString(); }

QString IContact::getModeratorCode() const { return getProperty(Properties::ModeratorPin).toString(); }

} // namespace Contacts
} // namespace Zelq
