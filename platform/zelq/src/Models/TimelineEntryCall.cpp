#include <Zelq/Models/TimelineEntryCall.h>

namespace Zelq {
namespace Models {

TimelineEntryCall::TimelineEntryCall(QObject* parent) : TimelineEntry(parent) { setType(Call); }

} // namespace Models
} // namespace Zelq
