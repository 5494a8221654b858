#include <Zelq/Models/TimelineEntry.h>

namespace Zelq {
namespace Models {

TimelineEntry::TimelineEntry(QObject* parent) : QObject(parent) {}

} // namespace Models
} // namespace Zelq
