/*
 * Gives an entry the MultiContactChat type from the moment it is constructed.
 */
#include <Zelq/Models/TimelineEntryChat.h>

#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Models {

TimelineEntryChat::TimelineEntryChat(QObject* parent) : TimelineEntry(parent) { setType(MultiContactChat); }

} // namespace Models
} // namespace Zelq
