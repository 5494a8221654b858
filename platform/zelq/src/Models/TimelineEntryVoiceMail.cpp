#include <Zelq/Models/TimelineEntryVoiceMail.h>

namespace Zelq {
namespace Models {

TimelineEntryVoiceMail::TimelineEntryVoiceMail(QObject* parent) : TimelineEntry(parent) {}

} // namespace Models
} // namespace Zelq
