/*
 * Folds a list of integer ranges into fewer ones in one pass that keeps a single range open.
 */
#include "Utils/merge_ranges.h"

#include <algorithm>

namespace Utils {

QList<QPair<int, int>> mergeOverlappingRanges(const QList<QPair<int, int>>& ranges)
{
    QList<QPair<int, int>> merged;
    if (ranges.isEmpty())
        return merged;
    int start = ranges.first().first;
    int end = start + ranges.first().second;
    for (int i = 1; i < ranges.size(); ++i) {
        const int nextStart = ranges.at(i).first;
        const int nextEnd = nextStart + ranges.at(i).second;
        const bool identical = nextStart == start && nextEnd == end;
        // Equality is tested apart because equal empty ranges, such as (4, 0) twice, fail the
        // overlap test. (0, 5) and (3, 4) give (0, 7).
        if (identical || (nextStart < end && start < nextEnd)) {
            start = std::min(start, nextStart);
            end = std::max(end, nextEnd);
        } else {
            merged.append({start, end - start});
            start = nextStart;
            end = nextEnd;
        }
    }
    merged.append({start, end - start});
    return merged;
}

} // namespace Utils
